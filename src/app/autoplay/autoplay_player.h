#pragma once
// A simple player: each turn it looks at what the interface shows and does one thing with its
// hands (a tap, a swipe) or waits a frame. It starts the next picture from the start page and
// the chapters screen, takes what the popups offer (asking for the doubled amount through a
// rewarded video first when rewards are on), tries its pigments on every finished picture and
// sells it with the one that pays most, buys the cheapest upgrade it can afford, starts the
// boosters by video when rewards are on, follows the tutorials' gestures and taps the drawing
// now and then to keep the speed-up gauge going. Between pictures it runs errands: the best pen
// it owns, pigments bought with crystals, crystals and the bundle from the shop, a look at the
// chapters.
//
// It reads nodes, their placement, their texts and whether a button is greyed out; it never
// calls the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/autoplay/pigment_chooser.h"
#include "app/autoplay/player_errands.h"
#include "app/autoplay/player_senses.h"

namespace facet::engine {
class Node;
}

namespace facet::app {

class HeadlessGame;
class PlayerHands;

class AutoplayPlayer {
  public:
    struct Options {
        bool rewards = true;  // ask for rewarded videos where they are offered
    };

    // How long the player waits for a requested reward before taking the plain offer.
    static constexpr int kRewardPatienceFrames = 10 * 60;
    // A booster's video takes the host a few seconds; asking again meanwhile is wasted.
    static constexpr int kBoosterCooldownFrames = 15 * 60;
    // Frames between two looks at the drawing screen (a gauge tap or a purchase).
    static constexpr int kDrawingLookFrames = 30;

    AutoplayPlayer(const HeadlessGame& eyes, PlayerHands& hands, Options options);

    // One turn: one action, or one frame of waiting.
    void Act();

    // The pigment it settled on for the picture on the sell screen now (or sold last).
    const std::string& chosenPigment() const { return pigments_.chosen(); }

  private:
    struct Offer {
        bool asked = false;
        int64_t askedAt = 0;
        bool taken = false;
    };
    int64_t Now() const { return senses_.Now(); }
    bool Shown(std::string_view path) const { return senses_.Shown(path); }
    bool Ready(std::string_view path) { return senses_.Ready(path); }
    bool TapOnce(std::string_view path, int cooldownFrames = 60) {
        return senses_.TapOnce(path, cooldownFrames);
    }
    // Notices sales and rewards, which plan the errands.
    void Notice();

    bool TryStartPage();
    bool TryChapters();
    bool TryOffer(std::string_view root, std::string_view doubled, std::string_view plain,
                  Offer& offer);
    bool TryPopups();
    bool TrySellScreen();
    bool TryTutorialGestures();
    bool TryErrands();
    bool TryDrawing();
    bool TryCheapestUpgrade();
    bool TryBooster();
    // Taps a button of the upgrades strip, dragging the strip first when it is off to the side.
    bool TapOnStrip(const std::string& button, int cooldownFrames);
    std::optional<std::string> PlayableLevelCell() const;
    // The cell is on the screen and not scrolled out of its grid.
    bool InView(const engine::Node& cell) const;

    const HeadlessGame& eyes_;
    PlayerHands& hands_;
    Options options_;
    PlayerSenses senses_;
    PigmentChooser pigments_;
    PlayerErrands errands_;
    bool sellShown_ = false;
    int salesSeen_ = 0;
    bool rewardShown_ = false;
    Offer away_;
    Offer bonus_;
    Offer sale_;
    int64_t nextDrawingLook_ = 0;
};

}  // namespace facet::app
