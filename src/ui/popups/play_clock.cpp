/*
 * Gathers frame time and moves it into the stored count in whole seconds.
 */
#include "ui/popups/play_clock.h"

#include <limits>

#include "engine/core/time.h"
#include "progress/user_progress.h"

namespace facet {

int32_t PlayClock::PlayedSeconds() {
    return UserProgress::Instance().getIntForKey(kKey);
}

void PlayClock::Update() {
    pending_ += engine::Time::deltaTime();
    if (pending_ < 1.0f)
        return;
    const auto whole = static_cast<int32_t>(pending_);
    // With 2.5 pending, 2 go to the record and 0.5 waits for later frames.
    pending_ -= static_cast<float>(whole);
    UserProgress& progress = UserProgress::Instance();
    const int32_t played = progress.getIntForKey(kKey);
    // Near the int32_t limit the count stands still instead of overflowing.
    if (played < std::numeric_limits<int32_t>::max() - whole)
        progress.setIntForKey(kKey, played + whole);
}

}  // namespace facet
