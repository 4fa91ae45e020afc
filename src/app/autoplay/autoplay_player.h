#pragma once
// A simple player: each turn it looks at what the interface shows and does one thing with its
// hands (a tap, a swipe) or waits a frame. It starts the next picture from the start page and
// the chapters screen, takes what the popups offer (asking for the doubled amount through a
// rewarded video first when rewards are on), sells every finished picture, buys the cheapest
// upgrade it can afford, starts the boosters by video when rewards are on, follows the tutorials'
// gestures and taps the drawing now and then to keep the speed-up gauge going.
//
// It reads nodes, their placement, their texts and whether a button is greyed out; it never
// calls the game. Like a person it reacts only to what has held still for a moment, so it does
// not tap a popup that is still growing or a button that is still sliding in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"

namespace facet::app {

class HeadlessGame;
class PlayerHands;

class AutoplayPlayer {
  public:
    struct Options {
        bool rewards = true;  // ask for rewarded videos where they are offered
    };

    // How long a shown thing must hold still before the player reacts to it.
    static constexpr int kReactionFrames = 20;
    // How long the player waits for a requested reward before taking the plain offer.
    static constexpr int kRewardPatienceFrames = 10 * 60;
    // A booster's video takes the host a few seconds; asking again meanwhile is wasted.
    static constexpr int kBoosterCooldownFrames = 15 * 60;
    // Frames between two looks at the drawing screen (a gauge tap or a purchase).
    static constexpr int kDrawingLookFrames = 30;

    AutoplayPlayer(const HeadlessGame& eyes, PlayerHands& hands, Options options);

    // One turn: one action, or one frame of waiting.
    void Act();

  private:
    struct Offer {
        bool asked = false;
        int64_t askedAt = 0;
        bool taken = false;
    };
    struct Sighting {
        engine::Rect rect;
        int64_t since = 0;
    };

    int64_t Now() const;
    bool Shown(std::string_view path) const;
    // Shown, on the screen and unchanged for kReactionFrames.
    bool Ready(std::string_view path);
    // Taps a ready node that was not tapped in the last `cooldownFrames`.
    bool TapOnce(std::string_view path, int cooldownFrames = 60);

    bool TryStartPage();
    bool TryChapters();
    bool TryOffer(std::string_view root, std::string_view doubled, std::string_view plain,
                  Offer& offer);
    bool TryPopups();
    bool TrySellScreen();
    bool TryTutorialGestures();
    bool TryDrawing();
    bool TryCheapestUpgrade();
    bool TryBooster();
    // Taps a button of the upgrades strip, dragging the strip first when it is off to the side.
    bool TapOnStrip(const std::string& button, int cooldownFrames);
    std::optional<std::string> PlayableLevelCell() const;

    const HeadlessGame& eyes_;
    PlayerHands& hands_;
    Options options_;
    std::unordered_map<std::string, Sighting> sightings_;
    std::unordered_map<std::string, int64_t> lastTap_;
    Offer away_;
    Offer bonus_;
    Offer sale_;
    int64_t nextDrawingLook_ = 0;
};

}  // namespace facet::app
