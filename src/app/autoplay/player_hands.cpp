/*
 * Passes touches on to the headless game and tallies them by kind. Taps on nodes raise both a
 * total and a per-path count, while bare point taps and swipes raise just their own totals.
 */
#include "app/autoplay/player_hands.h"

#include "app/headless/headless_game.h"

namespace facet::app {

bool PlayerHands::Tap(std::string_view path) {
    // A tap the game refuses returns here, before the tally, so it leaves the counts as they were.
    if (!game_.Tap(path))
        return false;
    CountNodeTap(path);
    return true;
}

void PlayerHands::TapNode(std::string_view path, engine::Vec2 screen) {
    game_.TapAt(screen);
    CountNodeTap(path);
}

void PlayerHands::CountNodeTap(std::string_view path) {
    ++counts_.nodeTaps;
    for (auto& [known, count] : byPath_) {
        if (known == path) {
            ++count;
            return;
        }
    }
    // First tap on this path, so the list stays in the order paths were first tapped.
    byPath_.emplace_back(std::string(path), 1);
}

void PlayerHands::TapAt(engine::Vec2 screen) {
    game_.TapAt(screen);
    ++counts_.pointTaps;
}

void PlayerHands::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
    game_.Swipe(from, to, frames);
    ++counts_.swipes;
}

void PlayerHands::Wait(int frames) {
    game_.Frames(frames);
}

int64_t PlayerHands::TapsOn(std::string_view path) const {
    for (const auto& [known, count] : byPath_)
        if (known == path)
            return count;
    return 0;
}

}  // namespace facet::app
