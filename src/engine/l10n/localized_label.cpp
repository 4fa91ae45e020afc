#include "engine/l10n/localized_label.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace facet::engine {

LocalizedLabel::LocalizedLabel(const LocalizedLabel& other) : Component(other) {
    for (const auto& [name, value] : other.text_.parameters())
        text_.SetParameter(name, value);
    text_.SetKey(other.text_.key());
}

void LocalizedLabel::SetKey(std::string key) {
    text_.SetKey(std::move(key));
}

void LocalizedLabel::SetParameter(std::string_view name, std::string value) {
    text_.SetParameter(name, std::move(value));
}

void LocalizedLabel::SetTarget(LocalizedText::Sink target) {
    explicitTarget_ = static_cast<bool>(target);
    text_.SetSink(std::move(target));
    if (!explicitTarget_)
        BindToNodeText();
}

void LocalizedLabel::BindToNodeText() {
    // Looked up at each write rather than kept, so a text component removed meanwhile is never
    // written through a stale pointer; writes happen only when the text changes.
    text_.SetSink([this](const std::string& t) {
        if (node() == nullptr)
            return;
        if (auto* shown = node()->GetComponent<Text>())
            shown->SetText(t);
    });
}

void LocalizedLabel::Awake() {
    if (!explicitTarget_)
        BindToNodeText();
}

void LocalizedLabel::OnEnable() {
    text_.RefreshIfStale();
}

void LocalizedLabel::Update() {
    text_.RefreshIfStale();
}

}  // namespace facet::engine
