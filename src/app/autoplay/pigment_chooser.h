#pragma once
// On the sell screen, before selling: tries each unlocked pigment of the strip once, reads the
// price the sell button then shows, and settles on the pigment that paid most. What a pigment
// adds is drawn anew for every picture, so the player looks every time rather than remembering.
// The strip is wider than the screen once many pigments are open; the player drags it to bring
// the next one into view.

#include <cstdint>
#include <string>
#include <vector>

namespace facet::app {

class PlayerHands;
class PlayerSenses;

class PigmentChooser {
  public:
    // Frames between a tap on a pigment and reading the price it gives.
    static constexpr int kReadDelayFrames = 6;
    // Drags of the strip allowed for one picture, so a strip that will not move cannot hold
    // the sale up.
    static constexpr int kMaxDrags = 8;

    PigmentChooser(PlayerSenses& senses, PlayerHands& hands) : senses_(senses), hands_(hands) {}

    // Forgets the last picture's choice.
    void Reset();
    // One step while the sell interface shows: true when it tapped or is waiting to read a
    // price, false once the choice is made (or there was nothing to choose from).
    bool Step();
    // The pigment settled on for this picture; empty when none.
    const std::string& chosen() const { return chosen_; }

  private:
    bool ListCandidates();
    bool ReadPrice(double& price) const;
    // Drags the strip when the icon is off its visible part; true when it dragged.
    bool BringIntoView(const std::string& icon);

    PlayerSenses& senses_;
    PlayerHands& hands_;
    int drags_ = 0;
    bool listed_ = false;
    bool decided_ = false;
    std::vector<std::string> candidates_;  // icon paths, strip order
    size_t next_ = 0;
    int64_t readAt_ = -1;  // frame at which to read the price of candidates_[next_ - 1]
    std::string best_;
    double bestPrice_ = 0.0;
    double plainPrice_ = 0.0;
    std::string lastTapped_;
    std::string chosen_;
};

}  // namespace facet::app
