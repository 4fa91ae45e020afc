#pragma once
// What the autoplay player notices, and how quickly. Like a person it reacts only to what has
// held still for a moment, so it does not tap a popup that is still growing or a button that is
// still sliding in, and it does not tap the same button twice in a row by accident.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/rect.h"

namespace facet::engine {
class Node;
}

namespace facet::app {

class HeadlessGame;
class PlayerHands;

class PlayerSenses {
  public:
    // How long a shown thing must hold still before the player reacts to it.
    static constexpr int kReactionFrames = 20;

    PlayerSenses(const HeadlessGame& eyes, PlayerHands& hands) : eyes_(eyes), hands_(hands) {}

    int64_t Now() const;
    const HeadlessGame& game() const { return eyes_; }

    // The node exists and is active with all its parents.
    bool Shown(std::string_view path) const;
    // Shown with its centre on the screen (perhaps still moving).
    bool OnScreen(std::string_view path) const;
    // A screen rectangle of some size whose centre is on the screen.
    bool Visible(const engine::Rect* rect) const;
    // Shown, on the screen and unchanged for kReactionFrames.
    bool Ready(std::string_view path);
    bool Ready(const engine::Node& node);
    // Taps a ready node that was not tapped in the last `cooldownFrames`.
    bool TapOnce(std::string_view path, int cooldownFrames = 60);
    bool TapOnce(const engine::Node& node, int cooldownFrames = 60);
    // Forgets a sighting, so the thing must hold still again before the next reaction.
    void Forget(std::string_view path);
    // Frames since the node was last tapped through TapOnce (a large number when never).
    int64_t SinceTap(std::string_view path) const;

  private:
    struct Sighting {
        engine::Rect rect;
        int64_t since = 0;
    };

    bool Settled(const std::string& key, const engine::Rect* rect);
    bool CoolingDown(const std::string& key, int cooldownFrames) const;

    const HeadlessGame& eyes_;
    PlayerHands& hands_;
    std::unordered_map<std::string, Sighting> sightings_;
    std::unordered_map<std::string, int64_t> lastTap_;
};

}  // namespace facet::app
