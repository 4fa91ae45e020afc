/*
 * Builds a text from its key and parameters and pushes it to the sink. Setters call Refresh() when
 * something changed, and RefreshIfStale() does so when the stored revision differs from the
 * current one.
 */
#include "engine/l10n/localized_text.h"

#include "engine/l10n/localization.h"

namespace facet::engine {

void LocalizedText::SetSink(Sink sink) {
    sink_ = std::move(sink);
    if (written_ && sink_)
        sink_(text_);
}

void LocalizedText::SetKey(std::string key) {
    if (written_ && key == key_)
        return;
    key_ = std::move(key);
    Refresh();
}

void LocalizedText::SetParameter(std::string_view name, std::string value) {
    const auto it = parameters_.find(name);
    if (it != parameters_.end() && it->second == value)
        return;  // labels set their parameters every few frames; only a change rewrites
    parameters_.insert_or_assign(std::string(name), std::move(value));
    if (!key_.empty())
        Refresh();
}

void LocalizedText::Refresh() {
    auto& l10n = Localization::Instance();
    text_ = key_.empty() ? std::string() : FillTemplate(l10n.Translate(key_), parameters_);
    // Read after Translate(), which may choose the language and raise the revision; an earlier
    // value would look stale and cause a second write.
    revision_ = l10n.Revision();
    written_ = true;
    if (sink_)
        sink_(text_);
}

void LocalizedText::RefreshIfStale() {
    if (!key_.empty() && (!written_ || revision_ != Localization::Instance().Revision()))
        Refresh();
}

}  // namespace facet::engine
