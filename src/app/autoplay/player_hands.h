#pragma once
// What the autoplay player can do to the game: tap a node, tap a point, swipe, or wait. Nothing
// else reaches the game from the player, so everything it achieves it achieved by touch. The
// hands count what they did.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/vec2.h"

namespace facet::app {

class HeadlessGame;

class PlayerHands {
  public:
    struct Counts {
        int64_t nodeTaps = 0;
        int64_t pointTaps = 0;
        int64_t swipes = 0;
    };

    explicit PlayerHands(HeadlessGame& game) : game_(game) {}

    // False (and no frame run) when the node is not shown.
    bool Tap(std::string_view path);
    // A tap on a node the caller found and placed itself, counted under its path.
    void TapNode(std::string_view path, engine::Vec2 screen);
    void TapAt(engine::Vec2 screen);
    void Swipe(engine::Vec2 from, engine::Vec2 to, int frames);
    void Wait(int frames);

    const Counts& counts() const { return counts_; }
    // Node taps by path, e.g. how often "…/AllButtons/Sell" was tapped.
    int64_t TapsOn(std::string_view path) const;
    const std::vector<std::pair<std::string, int64_t>>& tapsByNode() const { return byPath_; }

  private:
    void CountNodeTap(std::string_view path);

    HeadlessGame& game_;
    Counts counts_;
    std::vector<std::pair<std::string, int64_t>> byPath_;
};

}  // namespace facet::app
