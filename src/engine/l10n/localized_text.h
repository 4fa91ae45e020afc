#pragma once
// A text chosen by key, with named parameters, that keeps itself current: it writes its text
// to a sink when the key or a parameter changes, and again after the language changed
// (RefreshIfStale, called once a frame by the label component that owns it).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/l10n/text_template.h"

namespace facet::engine {

class LocalizedText {
  public:
    using Sink = std::function<void(const std::string&)>;

    // Where the text goes (an interface text element); the current text is written at once.
    void SetSink(Sink sink);

    void SetKey(std::string key);
    const std::string& key() const { return key_; }
    // SetParameter("price", "1.5K") fills "{price}" in the text.
    void SetParameter(std::string_view name, std::string value);
    const TextParameters& parameters() const { return parameters_; }

    // The text as last written (empty while there is no key).
    const std::string& text() const { return text_; }

    // Translates and writes again.
    void Refresh();
    // Refreshes only when the language changed since the last write.
    void RefreshIfStale();

  private:
    std::string key_;
    TextParameters parameters_;
    std::string text_;
    Sink sink_;
    uint64_t revision_ = 0;
    bool written_ = false;
};

}  // namespace facet::engine
