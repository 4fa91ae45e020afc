#pragma once
// The label component: a text chosen by key, with named parameters ({price}, {n}, ...), kept in
// the current language. It writes into the interface Text of its node, or into a target set in
// code; it refreshes when the key, a parameter or the language changes.

#include <string>
#include <string_view>

#include "engine/l10n/localized_text.h"
#include "engine/scene/component.h"

namespace facet::engine {

class LocalizedLabel : public Component {
  public:
    LocalizedLabel() = default;
    // A copy keeps the key and the parameters; it finds its own node's text.
    LocalizedLabel(const LocalizedLabel& other);

    void SetKey(std::string key);
    const std::string& key() const { return text_.key(); }
    void SetParameter(std::string_view name, std::string value);
    const TextParameters& parameters() const { return text_.parameters(); }
    // The text as last written.
    const std::string& text() const { return text_.text(); }

    // Writes into `target` instead of the node's Text; an empty target goes back to the Text.
    void SetTarget(LocalizedText::Sink target);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void BindToNodeText();

    LocalizedText text_;
    bool explicitTarget_ = false;
};

}  // namespace facet::engine
