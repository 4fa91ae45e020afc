/*
 * Sends the player on side trips to the tools, shop and chapters screens between pictures. Sales,
 * rewards and the shop badge put errands in a queue, and Step works on one trip at a time, front
 * first. Each call asks for at most one tap and then returns, so trip.stage remembers how far the
 * trip has come. The errand methods return true while there is more to do and false when the trip
 * is over.
 */
#include "app/autoplay/player_errands.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <string_view>

#include "app/autoplay/player_senses.h"
#include "app/headless/headless_game.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/hud/hud_nodes.h"
#include "ui/settings/settings_panel_nodes.h"
#include "ui/shop/shop_panel_nodes.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet::app {

namespace {

// Shop takes these in turn with nextPack_ % 3, so the 3 there has to follow the length of this
// list.
constexpr std::string_view kPackBuys[] = {shop_panel_nodes::kPack1BuyPath,
                                          shop_panel_nodes::kPack2BuyPath,
                                          shop_panel_nodes::kPack3BuyPath};

// After the tutorials of the first pictures the player starts to look around.
constexpr int kFirstCuriousSale = 3;
// All three intervals count from sale 3. Shop and pigments come at sales 3, 7 and 11, pens at 3,
// 13 and 23, chapters at 7, 15 and 23.
constexpr int kShopEverySales = 4;
constexpr int kChaptersEverySales = 8;
constexpr int kPensEverySales = 10;

// The number a label starts with ("90", "2 / 4"); INT_MAX when it shows none.
int ShownNumber(const engine::Node* node) {
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr)
        return INT_MAX;
    const std::string& shown = text->text();
    int value = 0;
    // Parsing stops at the first character that isn't a digit, so "2 / 4" gives 2. Leading spaces
    // aren't skipped, and a number too large for int also ends as INT_MAX.
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return error == std::errc{} ? value : INT_MAX;
}

// The frame of the best pen owned when it is not the one in use; null otherwise. The pens come
// in catalogue order, page after page, so the last one unlocked is the best.
const engine::Node* BetterPen(const HeadlessGame& game) {
    const engine::Node* best = nullptr;
    if (const engine::Node* pages = game.Find(tools_panel_nodes::kPensPagesPath)) {
        for (size_t p = 0; p < pages->childCount(); ++p) {
            const engine::Node* page = pages->GetChild(p);
            for (size_t i = 0; i < page->childCount(); ++i) {
                const engine::Node* cell = page->GetChild(i);
                const engine::Node* locked = cell->Find("Locked");
                // Later cells overwrite earlier ones: with the first, second and fourth pens
                // unlocked, the fourth is kept. A cell without a "Locked" child is passed over.
                if (cell->activeSelf() && locked != nullptr && !locked->activeSelf())
                    best = cell;
            }
        }
    }
    const engine::Node* selected = best ? best->Find("Selected") : nullptr;
    if (selected == nullptr || selected->activeSelf())
        return nullptr;
    return best->Find("Frame");
}

// The price button of the cheapest pigment the crystals pay for (its price shows the bright
// crystal), among those the game has started to give piece by piece: the player finishes what
// it has begun rather than buying everything at once. Null when there is none.
const engine::Node* PigmentToBuy(const HeadlessGame& game) {
    const engine::Node* cheapest = nullptr;
    int cheapestPrice = INT_MAX;
    const engine::Node* grid = game.Find(tools_panel_nodes::kPigmentsGridPath);
    for (size_t i = 0; grid != nullptr && i < grid->childCount(); ++i) {
        const engine::Node* cell = grid->GetChild(i);
        const engine::Node* price = cell->Find("Price");
        const engine::Node* crystal = price ? price->Find("Crystal") : nullptr;
        // A caption such as "0 / 4" reads as 0 and rules the pigment out, while "2 / 4" passes. A
        // caption without a number passes too, because INT_MAX is above zero.
        if (!cell->activeSelf() || price == nullptr || !price->activeSelf() || crystal == nullptr ||
            !crystal->activeSelf() || ShownNumber(cell->Find("Caption")) <= 0)
            continue;
        const int value = ShownNumber(price->Find("Value"));
        // A price that can't be read is INT_MAX and so is never chosen; among equal prices the
        // first in the grid stays.
        if (value < cheapestPrice) {
            cheapestPrice = value;
            cheapest = price;
        }
    }
    return cheapest;
}

}  // namespace

void PlayerErrands::Plan(Errand errand) {
    // Only waiting errands are compared. The one under way has already left the queue, so it can
    // be planned again during its own trip.
    if (std::find(planned_.begin(), planned_.end(), errand) == planned_.end())
        planned_.push_back(errand);
}

void PlayerErrands::AfterSale(int sales) {
    if (sales < kFirstCuriousSale)
        return;
    const int since = sales - kFirstCuriousSale;
    if (rewards_ && since % kShopEverySales == 0) {
        Plan(Errand::Shop);
        Plan(Errand::Pigments);
    }
    if (since % kPensEverySales == 0)
        Plan(Errand::Pens);
    // Half an interval of offset puts the first visit at sale 7 instead of sale 3, where the other
    // errands start.
    if (since % kChaptersEverySales == kChaptersEverySales / 2)
        Plan(Errand::Chapters);
}

void PlayerErrands::AfterPenReward() {
    Plan(Errand::Pens);
}

void PlayerErrands::AfterPigmentReward() {
    Plan(Errand::Pigments);
}

// Plans the visit even when rewards are off, unlike AfterSale; Shop then opens the panel and
// closes it without buying.
void PlayerErrands::ShopBadgeSeen() {
    Plan(Errand::Shop);
}

// Returns false only when no trip is under way and none is planned. The call that ends a trip
// still returns true, and the next errand starts with the following call.
bool PlayerErrands::Step() {
    if (!trip_) {
        if (planned_.empty())
            return false;
        trip_ = Trip{planned_.front(), senses_.Now()};
        planned_.pop_front();
    }
    Trip& trip = *trip_;
    bool acting = false;
    // Past the limit the errand's own method isn't called any more. GiveUp takes over on each step
    // until the panel is closed, so one stuck trip doesn't hold back the rest of the queue.
    if (senses_.Now() - trip.started > kGiveUpFrames) {
        acting = GiveUp(trip);
    } else {
        switch (trip.errand) {
            case Errand::Pens:
                acting = Pens(trip);
                break;
            case Errand::Pigments:
                acting = Pigments(trip);
                break;
            case Errand::Shop:
                acting = Shop(trip);
                break;
            case Errand::Chapters:
                acting = Chapters(trip);
                break;
        }
    }
    if (!acting)
        trip_.reset();
    return true;
}

// Pens and pigments are tabs of the same tools panel, so they close the same way. False means the
// panel is no longer showing, which ends the trip.
bool PlayerErrands::GiveUp(Trip& trip) {
    switch (trip.errand) {
        case Errand::Pens:
        case Errand::Pigments:
            return Close(hud_nodes::kToolsButtonPath, tools_panel_nodes::kTouchToCloseAreaPath);
        case Errand::Shop:
            return Close(hud_nodes::kShopButtonPath, shop_panel_nodes::kTouchToCloseAreaPath);
        case Errand::Chapters:
            return Close(hud_nodes::kSettingsButtonPath,
                         settings_panel_nodes::kTouchToCloseAreaPath);
    }
    return false;
}

// True means the panel isn't open yet and the caller should come back. The same button opens and
// closes, so it is tapped only while openMark is hidden; a tap on an open panel would shut it.
bool PlayerErrands::Open(std::string_view toggle, std::string_view openMark) {
    if (senses_.Shown(openMark))
        return false;
    senses_.TapOnce(toggle, 90);
    return true;
}

// The mirror of Open: true while the panel still shows, false once it is gone. Callers return this
// value directly, so the trip lasts until the panel has really closed.
bool PlayerErrands::Close(std::string_view toggle, std::string_view openMark) {
    if (!senses_.Shown(openMark))
        return false;
    senses_.TapOnce(toggle, 90);
    return true;
}

// True only once the wanted tab is showing. False means a tap was tried and the answer comes on a
// later step, which is why Pens and Pigments return true for it.
bool PlayerErrands::OnToolsTab(Trip& trip, std::string_view tabButton, std::string_view tab) {
    if (trip.stage == 0) {
        if (Open(hud_nodes::kToolsButtonPath, tools_panel_nodes::kTouchToCloseAreaPath))
            return false;
        trip.stage = 1;
    }
    if (senses_.Shown(tab))
        return true;
    senses_.TapOnce(tabButton);
    return false;
}

bool PlayerErrands::Pens(Trip& trip) {
    if (trip.stage < 2) {
        if (!OnToolsTab(trip, tools_panel_nodes::kPensTabButtonPath,
                        tools_panel_nodes::kPensTabPath))
            return true;
        if (const engine::Node* frame = BetterPen(senses_.game())) {
            // Taking a pen while drawing closes the panel by itself.
            senses_.TapOnce(*frame);
            return true;
        }
        trip.stage = 2;  // already drawing with the best pen
    }
    return Close(hud_nodes::kToolsButtonPath, tools_panel_nodes::kTouchToCloseAreaPath);
}

bool PlayerErrands::Pigments(Trip& trip) {
    if (trip.stage < 2) {
        if (!OnToolsTab(trip, tools_panel_nodes::kPigmentsTabButtonPath,
                        tools_panel_nodes::kPigmentsTabPath))
            return true;
        // The stage stays below 2 after a purchase, so one trip can buy several pigments, the
        // cheapest first each time, until none qualifies.
        if (const engine::Node* price = PigmentToBuy(senses_.game())) {
            // The reward popup that follows is answered like any other; then look again.
            senses_.TapOnce(*price, 120);
            return true;
        }
        trip.stage = 2;
    }
    return Close(hud_nodes::kToolsButtonPath, tools_panel_nodes::kTouchToCloseAreaPath);
}

// Stage 0 opens the shop, 1 asks for a pack, 2 waits for the grant and 3 closes the panel. Stages
// reached without a tap run on within the same step.
bool PlayerErrands::Shop(Trip& trip) {
    if (trip.stage == 0) {
        if (Open(hud_nodes::kShopButtonPath, shop_panel_nodes::kTouchToCloseAreaPath))
            return true;
        trip.stage = 1;
    }
    if (trip.stage == 1) {
        if (!rewards_) {
            trip.stage = 3;  // only looking
        } else {
            // The super bundle goes first whenever its button shows, and it doesn't use up a turn
            // of the packs. Otherwise, with nextPack_ at 4, 4 % 3 is 1 and the second pack is
            // asked for.
            std::string_view buy = senses_.Shown(shop_panel_nodes::kSuperBundleBuyPath)
                                       ? shop_panel_nodes::kSuperBundleBuyPath
                                       : kPackBuys[nextPack_ % 3];
            // A refused tap leaves both the stage and nextPack_ alone, so the next step asks for
            // the same pack again.
            if (!senses_.TapOnce(buy))
                return true;
            if (buy != shop_panel_nodes::kSuperBundleBuyPath)
                ++nextPack_;
            trip.askedAt = senses_.Now();
            trip.stage = 2;
            return true;
        }
    }
    if (trip.stage == 2) {
        // The grant closes the shop; a video that does not come leaves it open.
        if (!senses_.Shown(shop_panel_nodes::kTouchToCloseAreaPath))
            return false;
        // The wait runs from the accepted tap, not from the start of the trip. When it runs out,
        // the shop is closed by hand.
        if (senses_.Now() - trip.askedAt < kVideoPatienceFrames)
            return true;
        trip.stage = 3;
    }
    return Close(hud_nodes::kShopButtonPath, shop_panel_nodes::kTouchToCloseAreaPath);
}

// Stage 0 opens the settings, 1 taps the chapters entry until that screen shows, and 2 waits for
// the screen to go before closing the settings if they still show.
bool PlayerErrands::Chapters(Trip& trip) {
    if (trip.stage == 0) {
        if (Open(hud_nodes::kSettingsButtonPath, settings_panel_nodes::kTouchToCloseAreaPath))
            return true;
        trip.stage = 1;
    }
    if (trip.stage == 1) {
        if (senses_.Shown(chapters_nodes::kChaptersScenePath)) {
            trip.stage = 2;  // the chapters screen's own back button is the player's next tap
            return true;
        }
        // With neither the chapters screen nor the settings showing, there is nothing left to tap
        // or close, so the trip ends.
        if (!senses_.Shown(settings_panel_nodes::kTouchToCloseAreaPath))
            return false;
        senses_.TapOnce(settings_panel_nodes::kChaptersPath);
        return true;
    }
    if (senses_.Shown(chapters_nodes::kChaptersScenePath))
        return true;
    return Close(hud_nodes::kSettingsButtonPath, settings_panel_nodes::kTouchToCloseAreaPath);
}

}  // namespace facet::app
