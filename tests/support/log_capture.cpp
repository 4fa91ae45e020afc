/*
 * Stands in as the engine's log sink for its lifetime and hands the previous sink back at the end,
 * so nested captures must end in reverse order.
 */
#include "support/log_capture.h"

namespace facet::test {

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object; the text is copied because a view may not outlast
    // the call.
    previous_ = engine::Log::SetSink([this](engine::Log::Level level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    engine::Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_) {
        if (l.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

bool LogCapture::ContainsError(const std::string& fragment) const {
    for (const auto& l : lines_) {
        if (l.level == engine::Log::Level::Error && l.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace facet::test
