#pragma once
// The player's trips away from the drawing between pictures: into the tools panel to take the
// best pen it has and to buy pigments with crystals, into the shop for crystals and the bundle
// (each a rewarded video from the host), and a look at the chapters screen. Each trip is a few
// taps on the panels' own buttons, one per turn, and ends with the panel closed again. A trip
// that does not go as expected is given up after a while, so a stuck panel cannot stall play.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace facet::app {

class PlayerSenses;

class PlayerErrands {
  public:
    enum class Errand { Pens, Pigments, Shop, Chapters };

    // A trip taking longer than this is given up.
    static constexpr int kGiveUpFrames = 30 * 60;
    // How long the shop waits for a pack's video before closing again.
    static constexpr int kVideoPatienceFrames = 12 * 60;

    PlayerErrands(PlayerSenses& senses, bool rewards) : senses_(senses), rewards_(rewards) {}

    // Plans the trips after the player has seen its `sales`-th sale.
    void AfterSale(int sales);
    // A reward popup showed a new pen or pigment (or a piece of one).
    void AfterPenReward();
    void AfterPigmentReward();
    // The shop's badge asks for a visit.
    void ShopBadgeSeen();

    bool busy() const { return trip_.has_value() || !planned_.empty(); }
    // One turn on the drawing screen: true when it tapped or waited for a trip.
    bool Step();

  private:
    struct Trip {
        Errand errand;
        int64_t started = 0;
        int stage = 0;
        int64_t askedAt = 0;
    };

    void Plan(Errand errand);
    // Opens the tools panel and the tab; true once the tab shows, false while getting there.
    bool OnToolsTab(Trip& trip, std::string_view tabButton, std::string_view tab);
    bool Pens(Trip& trip);
    bool Pigments(Trip& trip);
    bool Shop(Trip& trip);
    bool Chapters(Trip& trip);
    // Opens the panel whose open state is `openMark` by its toggle button; true while opening.
    bool Open(std::string_view toggle, std::string_view openMark);
    // Closes it again; true while closing, false once it is closed.
    bool Close(std::string_view toggle, std::string_view openMark);
    bool GiveUp(Trip& trip);

    PlayerSenses& senses_;
    bool rewards_;
    std::deque<Errand> planned_;
    std::optional<Trip> trip_;
    int nextPack_ = 0;
};

}  // namespace facet::app
