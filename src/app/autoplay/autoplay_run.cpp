/*
 * Runs a headless game with an AutoplayPlayer until the wanted number of pictures is sold, the
 * simulated time cap is passed or a finished picture stays on screen too long, and prints a line
 * for each sale and the totals at the end. The player does not report its sales: each turn copies
 * the state that matters, lets the player act once, and compares the live record with the copies.
 * A sale is therefore described partly by values read before the turn and partly by values read
 * after it. The newest sale is held back unprinted, so that progress made after it can still be
 * added to its line.
 */
#include "app/autoplay/autoplay_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <ostream>

#include "app/autoplay/autoplay_player.h"
#include "app/autoplay/icon_frames.h"
#include "app/headless/headless_game.h"
#include "catalogue/chapter.h"
#include "catalogue/decorators.h"
#include "catalogue/pen_decorator.h"
#include "catalogue/picture_def.h"
#include "catalogue/pigment_decorator.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_system.h"
#include "game/game_controller.h"
#include "progress/user_progress.h"
#include "selling/popup_nodes.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/sponsor_break_nodes.h"
#include "ui/popups/popup_nodes.h"
#include "ui/settings/settings_panel_nodes.h"
#include "ui/shop/shop_panel_nodes.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet::app {

namespace {

// The order is shared with ReadLevels and the upgradeLevels arrays, which are matched to these
// names by index alone.
constexpr std::string_view kTrackNames[] = {"pens", "speed", "reward", "width", "sell", "offline"};
// A finished picture not sold within this long means the sell screen does not take the sale.
constexpr double kSaleTimeoutSeconds = 120.0;

std::string Money(double value) {
    return fmt::format("{:.0f}", value);
}

// Every few frames is often enough to see what changed.
constexpr int64_t kWatchEveryFrames = 30;

// The widths are minimums: a longer name or amount pushes the rest of the line to the right and is
// not cut.
void PrintSale(std::ostream& out, const SoldPicture& p) {
    std::string line = fmt::format(
        "level {:>3}  {:<20} {:>5} triangles  {:>7.1f} s drawing  price {:>10}  "
        "money {:>12}  pen {}",
        p.level, p.name, p.triangles, p.drawingSeconds, Money(p.price), Money(p.moneyAfter), p.pen);
    // The plus sign in the format prints the sign of a gain too, so 20 reads +20% and -10 reads
    // -10%.
    if (!p.pigment.empty())
        line += fmt::format("  pigment {} {:+.0f}%", p.pigment, p.pigmentPercent);
    // Only the first entry gets the heading, so two changes read "then: a; b" and a sale without
    // any gets nothing.
    for (size_t i = 0; i < p.then.size(); ++i)
        line += (i == 0 ? "  then: " : "; ") + p.then[i];
    out << line << '\n';
    // Flushed at each sale, so a long run shows its progress even when the output is a file or a
    // pipe.
    out.flush();
}

// The rate is simulated over wall seconds, so 600 simulated in 4 wall seconds gives 150; a wall
// time of zero gives a rate of 0 instead of a division by zero.
void PrintTotals(std::ostream& out, const AutoplayResult& r) {
    const double rate = r.wallSeconds > 0.0 ? r.simulatedSeconds / r.wallSeconds : 0.0;
    out << fmt::format(
        "sold {} pictures in {:.1f} simulated seconds ({:.2f} wall seconds, {:.1f} simulated "
        "seconds per wall second)\n",
        r.sold.size(), r.simulatedSeconds, r.wallSeconds, rate);
    std::string levels;
    for (int i = 0; i < 6; ++i)
        levels += fmt::format("{}{} {}", i ? ", " : "", kTrackNames[i], r.upgradeLevels[i]);
    out << fmt::format("money {}; upgrades {}\n", Money(r.money), levels);
    out << fmt::format(
        "taps: {} on buttons ({} to sell, {} to upgrade), {} on the drawing; {} "
        "swipes\n",
        r.hands.nodeTaps, r.sellTaps, r.upgradeTaps, r.hands.pointTaps, r.hands.swipes);
    const ProgressWatch::Totals& m = r.meta;
    out << fmt::format(
        "pens {}/{} unlocked, drawing with {}; pigments {}/{} unlocked, {} pieces; crystals {}; "
        "super bundle {}; chapters completed {}\n",
        m.pensUnlocked, m.pens, m.currentPen, m.pigmentsUnlocked, m.pigments, m.pigmentPieces,
        m.crystals, m.bundle ? "yes" : "no", m.chaptersCompleted);
}

// What is up on the screen, for a message about a run that got stuck.
std::string ShownScreens(const HeadlessGame& game) {
    static constexpr std::string_view kScreens[] = {popup_nodes::kStartPagePath,
                                                    chapters_nodes::kChaptersScenePath,
                                                    chapters_nodes::kBackPath,
                                                    sell_screen_nodes::kSellPicturePath,
                                                    selling_popup_nodes::kRewardPopupPath,
                                                    selling_popup_nodes::kLevelUpPopupPath,
                                                    selling_popup_nodes::kAwayPopupPath,
                                                    selling_popup_nodes::kBonusPanelPath,
                                                    popup_nodes::kTutorialCompletedPath,
                                                    popup_nodes::kHelpPath,
                                                    sponsor_break_nodes::kContentPath,
                                                    tools_panel_nodes::kTouchToCloseAreaPath,
                                                    shop_panel_nodes::kTouchToCloseAreaPath,
                                                    settings_panel_nodes::kTouchToCloseAreaPath};
    std::string shown;
    for (std::string_view path : kScreens) {
        // A screen counts only when its parents are active too, so a panel left switched on inside
        // a hidden one is not listed.
        const engine::Node* node = game.Find(path);
        if (node != nullptr && node->activeInHierarchy())
            shown += (shown.empty() ? "" : ", ") + std::string(path);
    }
    return shown.empty() ? "only the drawing" : shown;
}

// The levels of the six tracks as the record holds them, in the order of kTrackNames.
void ReadLevels(const UserProgress& record, int (&into)[6]) {
    // The offline level comes from a method while the other five are plain fields. A new track has
    // to be added here, in kTrackNames and in the loop of PrintTotals together.
    const int levels[6] = {record.PenLevel,   record.SpeedLevel, record.RewardLevel,
                           record.WidthLevel, record.SellLevel,  record.OfflineLevel()};
    std::copy(std::begin(levels), std::end(levels), std::begin(into));
}

// A picture is being drawn and not one track's next level is affordable: the player can only
// watch. Six comparisons a turn, so recording it costs nothing next to the frame.
bool WaitingWithNothingAffordable(const UserProgress& record) {
    // Before there is a controller, or while no picture is being drawn, the answer is no, so time
    // spent in menus is not counted as waiting.
    const GameController* controller = GameController::Instance();
    if (controller == nullptr || !controller->DrawingPictureRightNow())
        return false;
    const Upgrades& u = Upgrades::Instance();
    // The casts to the common base give the braced list a single element type.
    for (const Upgrade* track :
         {static_cast<const Upgrade*>(&u.Pens), static_cast<const Upgrade*>(&u.Speed),
          static_cast<const Upgrade*>(&u.Reward), static_cast<const Upgrade*>(&u.Width),
          static_cast<const Upgrade*>(&u.Sell), static_cast<const Upgrade*>(&u.Offline)}) {
        const float price = track->getNextLevelPrice();
        // A negative price is passed over as nothing to buy, and a price equal to the money counts
        // as affordable. With 100 money, a price of 100 ends the wait, while prices of 120 and -1
        // do not.
        if (price >= 0.0f && static_cast<double>(price) <= record.Money)
            return false;
    }
    return true;
}

// Appends whatever the watch reports now to the given list, so the caller decides which sale the
// changes are credited to.
void Watch(ProgressWatch& watch, std::vector<std::string>& into) {
    for (std::string& change : watch.Changes())
        into.push_back(std::move(change));
}

}  // namespace

AutoplayResult RunAutoplay(const AutoplayOptions& options, std::ostream& out) {
    // Taken before the game is built, so the wall time and the printed rate include booting.
    const auto wallStart = std::chrono::steady_clock::now();
    HeadlessGame::Options gameOptions;
    gameOptions.seed = options.seed;
    gameOptions.lang = options.lang;
    gameOptions.host = options.host;
    gameOptions.dataDir = options.dataDir;
    gameOptions.resources = options.resources;
    gameOptions.clockStart = options.clockStart;
    gameOptions.clockFollowsFrames = true;
    HeadlessGame game(gameOptions);
    // The player keeps references to both the game and the hands, so they are declared first and
    // destroyed after it.
    PlayerHands hands(game);
    AutoplayPlayer player(game, hands, AutoplayPlayer::Options{options.rewards});
    AutoplayResult result;

    game.Boot();
    // The player lays the interface out whenever it looks (HeadlessGame::ScreenRectOf), and a
    // frame with a touch lays it out before the touch lands: between them nobody reads it.
    game.world().Service<engine::UiSystem>().SetIdleLayout(false);
    std::optional<IconFrames> icons;
    if (options.iconRenderer != nullptr)
        icons.emplace(game.world(), *options.iconRenderer);
    game.Frames(1);
    // A reference to the live record: its values move during a turn, so anything to be compared
    // later must be copied first.
    UserProgress& record = game.Progress();
    ProgressWatch watch;
    // The last sale is printed at the next one, with what came after it.
    std::optional<size_t> held;
    int64_t nextWatch = 0;
    // Counted from one sale to the next. The player never closes a sponsor break early, so
    // every break that ends was a reward granted.
    const engine::Node* sponsorBreak = game.Find(sponsor_break_nodes::kContentPath);
    bool breakShown = false;
    int rewardsSinceSale = 0;
    double waitingSinceSale = 0.0;
    // Negative means that no finished picture is being timed.
    double finishedAt = -1.0;
    bool soldAwaitingNext = false;  // the finished picture on screen was sold already
    // With zero or fewer levels wanted the loop is skipped, but the closing steps and the totals
    // still run.
    while (static_cast<int>(result.sold.size()) < options.levels) {
        // Checked between turns, so the last turn may run past the cap by its own length.
        if (game.simulatedSeconds() > options.maxSeconds) {
            result.outcome = AutoplayResult::Outcome::TimeCap;
            result.message = fmt::format(
                "stopped at the --max-seconds cap of {:.0f} simulated seconds after {} of {} "
                "pictures",
                options.maxSeconds, result.sold.size(), options.levels);
            break;
        }
        const PolyPicture* picture = game.picture();
        if (picture && picture->Completed && picture->drawMode == PolyPicture::Mode::DrawMode) {
            if (finishedAt < 0.0)
                finishedAt = game.simulatedSeconds();
            // The limit counts from the first turn that saw the picture finished: seen at 500
            // seconds, the run gives up on the first turn that starts after 620.
            if (game.simulatedSeconds() - finishedAt > kSaleTimeoutSeconds) {
                result.outcome = AutoplayResult::Outcome::NotSold;
                const int level = picture->PicDef ? picture->PicDef->IndexInGame + 1 : 0;
                const std::string name = picture->PicDef ? picture->PicDef->Name : "?";
                const std::string what = soldAwaitingNext
                                             ? "was sold but no next picture started"
                                             : "was finished but the sell screen did not sell it";
                result.message =
                    fmt::format("level {} ({}) {} within {:.0f} seconds (shown: {})", level, name,
                                what, kSaleTimeoutSeconds, ShownScreens(game));
                break;
            }
        } else {
            // A new or unfinished picture clears both, so the next finished one gets the full time
            // limit.
            finishedAt = -1.0;
            soldAwaitingNext = false;
        }
        // From here to the call of Act everything is a copy of the state before the turn, because
        // the turn may sell the picture and change the money, the prices and the pigment in use.
        const int soldBefore = record.TotalSoldModelsCount();
        const double moneyBefore = record.Money;
        const SellPicture* sell = game.hud() ? game.hud()->sellPicture : nullptr;
        const PigmentDecorator* pigment = sell ? sell->_usedPigment : nullptr;
        const float startPrice = sell ? sell->_startPrice : 0.0f;
        const float currentPrice = sell ? sell->_currentPrice : 0.0f;
        const Chapter* chapter = picture && picture->PicDef ? picture->PicDef->Chapter : nullptr;
        // Remembered so that a chapter completed by this sale can be told from one that was
        // complete already, as when an old level is played again.
        const bool chapterDoneBefore = chapter != nullptr && chapter->IsCompleted();
        const bool waiting = WaitingWithNothingAffordable(record);
        // Only the seconds the picture was really drawn count: a turn that starts with nothing
        // affordable may go on into a video or a popup, during which the drawing stands still.
        const float drawnBefore = picture ? picture->DrawTime : 0.0f;
        player.Act();
        // The pointer is compared before DrawTime is read, so a picture replaced during the turn
        // is not touched. The time check leaves out a drawing that started over. Going from 12.5
        // to 13.0 adds half a second.
        if (waiting && picture != nullptr && picture == game.picture() &&
            picture->DrawTime >= drawnBefore)
            waitingSinceSale += static_cast<double>(picture->DrawTime - drawnBefore);
        if (sponsorBreak != nullptr) {
            const bool shown = sponsorBreak->activeInHierarchy();
            // Counts the change from shown to hidden, so a break that lasts many turns adds one.
            if (breakShown && !shown)
                ++rewardsSinceSale;
            breakShown = shown;
        }
        if (held && game.framesRun() >= nextWatch) {
            Watch(watch, result.sold[*held].then);
            nextWatch = game.framesRun() + kWatchEveryFrames;
        }
        // The sold counter going up marks the sale. Two null pointers would compare equal, hence
        // the last test.
        if (record.TotalSoldModelsCount() > soldBefore && picture == game.picture() && picture) {
            // What has changed up to now still belongs to the previous sale, so it is collected
            // and printed before held moves on.
            if (held) {
                Watch(watch, result.sold[*held].then);
                PrintSale(out, result.sold[*held]);
            }
            SoldPicture sale;
            sale.level = picture->PicDef ? picture->PicDef->IndexInGame + 1 : 0;
            sale.name = picture->PicDef ? picture->PicDef->Name : std::string();
            sale.triangles = picture->PictureTriangles.size();
            sale.drawingSeconds = picture->DrawTime;
            // The price is the change in money over the whole turn: from 1000 to 1250 gives 250.
            sale.price = record.Money - moneyBefore;
            sale.moneyBefore = moneyBefore;
            sale.moneyAfter = record.Money;
            sale.area = static_cast<double>(picture->getAllPolygonsArea());
            sale.plainPrice = static_cast<double>(startPrice);
            // A chapter was found only through PicDef, so PicDef needs no check of its own here.
            if (chapter != nullptr) {
                sale.chapter = chapter->Index + 1;
                sale.chapterMaxSeconds = picture->PicDef->MaxDrawingTime;
            }
            ReadLevels(record, sale.upgradeLevels);
            sale.rewardsTaken = rewardsSinceSale;
            sale.waitingSeconds = waitingSinceSale;
            sale.playSeconds = game.simulatedSeconds();
            rewardsSinceSale = 0;
            waitingSinceSale = 0.0;
            if (const PenDecorator* pen = Decorators::Instance().CurrentPen())
                sale.pen = pen->IconName;
            // A pigment without pieces is left out, and a start price above zero is needed for the
            // division below. A current price of 120 against a start price of 100 gives +20, and
            // 90 gives -10.
            if (pigment != nullptr && pigment->Pieces > 0 && startPrice > 0.0f) {
                sale.pigment = pigment->Name;
                sale.pigmentPercent =
                    (static_cast<double>(currentPrice) / static_cast<double>(startPrice) - 1.0) *
                    100.0;
            }
            // Added to this sale directly, since the Watch call above files its findings under the
            // previous one.
            if (chapter != nullptr && !chapterDoneBefore && chapter->IsCompleted())
                sale.then.push_back(fmt::format("chapter {} completed", chapter->Index + 1));
            // The size before push_back is the index this sale will get: with three sales stored,
            // held becomes 3. An index stays valid while the list grows.
            held = result.sold.size();
            soldAwaitingNext = true;
            // Called before the move below empties the sale. At this point then holds at most the
            // completed chapter; later changes reach only the copy in result.
            if (options.onSale)
                options.onSale(sale);
            result.sold.push_back(std::move(sale));
            // Restarts the time limit for the same picture, which now measures how long the next
            // one takes to start.
            finishedAt = -1.0;
        }
    }
    // Let the last sale finish its sequence (the picture's icon is saved on the way) while the
    // sell screen still holds the income back, then leave as a phone app is left.
    const engine::Node* sell = game.Find(sell_screen_nodes::kSellPicturePath);
    // Only frames run here and the player no longer acts. The wait ends when the sell screen goes,
    // when the money changes or after 600 frames, and is skipped when the run did not end well.
    for (int i = 0; i < 600 && sell && sell->activeSelf() && result.ok(); ++i) {
        const double moneyBefore = record.Money;
        game.Frames(1);
        if (record.Money != moneyBefore)
            break;
    }
    // The clock is set before Pause, so the game is left at the closing time the caller chose, or
    // at the real time when none was given.
    game.SetClock(options.closeClock ? options.closeClock() : DateTime::UtcNow());
    game.Pause();
    // No later sale will print this one, so it is done here, after Pause, to include the last
    // changes.
    if (held) {
        Watch(watch, result.sold[*held].then);
        PrintSale(out, result.sold[*held]);
    }
    result.meta = watch.totals();

    result.simulatedSeconds = game.simulatedSeconds();
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.hands = hands.counts();
    result.tapsByNode.insert(hands.tapsByNode().begin(), hands.tapsByNode().end());
    // Taps, not sales: a player that asks for the doubled price and then falls back to the plain
    // button adds two for one picture.
    result.sellTaps = hands.TapsOn(sell_screen_nodes::kSellPath) +
                      hands.TapsOn(sell_screen_nodes::kDoubleSellPath);
    // These are the capitalised node names that the player builds its button paths from, not the
    // printed names in kTrackNames. Boosters on the same strip are not counted.
    for (const char* track : {"Pens", "Speed", "Reward", "Width", "Sell", "Offline"})
        result.upgradeTaps += hands.TapsOn(fmt::format(
            "{}/{}/{}", hud_nodes::kUpgradeTracksPath.view(), track, hud_nodes::kButton));
    // Read after the closing frames and Pause, so it can differ from the moneyAfter of the last
    // sale.
    result.money = record.Money;
    ReadLevels(record, result.upgradeLevels);
    PrintTotals(out, result);
    return result;
}

}  // namespace facet::app
