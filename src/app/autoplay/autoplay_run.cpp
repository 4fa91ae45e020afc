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
#include "engine/scene/node.h"
#include "engine/ui/ui_system.h"
#include "progress/user_progress.h"
#include "selling/popup_nodes.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "ui/chapters_nodes.h"
#include "ui/hud.h"
#include "ui/hud_nodes.h"
#include "ui/popup_nodes.h"
#include "ui/settings_panel_nodes.h"
#include "ui/shop_panel_nodes.h"
#include "ui/tools_panel_nodes.h"

namespace facet::app {

namespace {

constexpr std::string_view kTrackNames[] = {"pens", "speed", "reward", "width", "sell", "offline"};
// A finished picture not sold within this long means the sell screen does not take the sale.
constexpr double kSaleTimeoutSeconds = 120.0;

std::string Money(double value) {
    return fmt::format("{:.0f}", value);
}

// Every few frames is often enough to see what changed.
constexpr int64_t kWatchEveryFrames = 30;

void PrintSale(std::ostream& out, const SoldPicture& p) {
    std::string line = fmt::format(
        "level {:>3}  {:<20} {:>5} triangles  {:>7.1f} s drawing  price {:>10}  "
        "money {:>12}  pen {}",
        p.level, p.name, p.triangles, p.drawingSeconds, Money(p.price), Money(p.moneyAfter), p.pen);
    if (!p.pigment.empty())
        line += fmt::format("  pigment {} {:+.0f}%", p.pigment, p.pigmentPercent);
    for (size_t i = 0; i < p.then.size(); ++i)
        line += (i == 0 ? "  then: " : "; ") + p.then[i];
    out << line << '\n';
    out.flush();
}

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
                                                    "SponsorBreak/Content",
                                                    tools_panel_nodes::kTouchToCloseAreaPath,
                                                    shop_panel_nodes::kTouchToCloseAreaPath,
                                                    settings_panel_nodes::kTouchToCloseAreaPath};
    std::string shown;
    for (std::string_view path : kScreens) {
        const engine::Node* node = game.Find(path);
        if (node != nullptr && node->activeInHierarchy())
            shown += (shown.empty() ? "" : ", ") + std::string(path);
    }
    return shown.empty() ? "only the drawing" : shown;
}

void Watch(ProgressWatch& watch, std::vector<std::string>& into) {
    for (std::string& change : watch.Changes())
        into.push_back(std::move(change));
}

}  // namespace

AutoplayResult RunAutoplay(const AutoplayOptions& options, std::ostream& out) {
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
    UserProgress& record = game.Progress();
    ProgressWatch watch;
    // The last sale is printed at the next one, with what came after it.
    std::optional<size_t> held;
    int64_t nextWatch = 0;
    double finishedAt = -1.0;
    bool soldAwaitingNext = false;  // the finished picture on screen was sold already
    while (static_cast<int>(result.sold.size()) < options.levels) {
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
            finishedAt = -1.0;
            soldAwaitingNext = false;
        }
        const int soldBefore = record.TotalSoldModelsCount();
        const double moneyBefore = record.Money;
        const SellPicture* sell = game.hud() ? game.hud()->sellPicture : nullptr;
        const PigmentDecorator* pigment = sell ? sell->_usedPigment : nullptr;
        const float startPrice = sell ? sell->_startPrice : 0.0f;
        const float currentPrice = sell ? sell->_currentPrice : 0.0f;
        const Chapter* chapter = picture && picture->PicDef ? picture->PicDef->Chapter : nullptr;
        const bool chapterDoneBefore = chapter != nullptr && chapter->IsCompleted();
        player.Act();
        if (held && game.framesRun() >= nextWatch) {
            Watch(watch, result.sold[*held].then);
            nextWatch = game.framesRun() + kWatchEveryFrames;
        }
        if (record.TotalSoldModelsCount() > soldBefore && picture == game.picture() && picture) {
            if (held) {
                Watch(watch, result.sold[*held].then);
                PrintSale(out, result.sold[*held]);
            }
            SoldPicture sale;
            sale.level = picture->PicDef ? picture->PicDef->IndexInGame + 1 : 0;
            sale.name = picture->PicDef ? picture->PicDef->Name : std::string();
            sale.triangles = picture->PictureTriangles.size();
            sale.drawingSeconds = picture->DrawTime;
            sale.price = record.Money - moneyBefore;
            sale.moneyAfter = record.Money;
            if (const PenDecorator* pen = Decorators::Instance().CurrentPen())
                sale.pen = pen->IconName;
            if (pigment != nullptr && pigment->Pieces > 0 && startPrice > 0.0f) {
                sale.pigment = pigment->Name;
                sale.pigmentPercent =
                    (static_cast<double>(currentPrice) / static_cast<double>(startPrice) - 1.0) *
                    100.0;
            }
            if (chapter != nullptr && !chapterDoneBefore && chapter->IsCompleted())
                sale.then.push_back(fmt::format("chapter {} completed", chapter->Index + 1));
            held = result.sold.size();
            soldAwaitingNext = true;
            result.sold.push_back(std::move(sale));
            finishedAt = -1.0;
        }
    }
    // Let the last sale finish its sequence (the picture's icon is saved on the way) while the
    // sell screen still holds the income back, then leave as a phone app is left.
    const engine::Node* sell = game.Find(sell_screen_nodes::kSellPicturePath);
    for (int i = 0; i < 600 && sell && sell->activeSelf() && result.ok(); ++i) {
        const double moneyBefore = record.Money;
        game.Frames(1);
        if (record.Money != moneyBefore)
            break;
    }
    game.SetClock(options.closeClock ? options.closeClock() : DateTime::UtcNow());
    game.Pause();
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
    result.sellTaps = hands.TapsOn(sell_screen_nodes::kSellPath) +
                      hands.TapsOn(sell_screen_nodes::kDoubleSellPath);
    for (const char* track : {"Pens", "Speed", "Reward", "Width", "Sell", "Offline"})
        result.upgradeTaps += hands.TapsOn(fmt::format(
            "{}/{}/{}", hud_nodes::kUpgradeTracksPath.view(), track, hud_nodes::kButton));
    result.money = record.Money;
    const int levels[6] = {record.PenLevel,   record.SpeedLevel, record.RewardLevel,
                           record.WidthLevel, record.SellLevel,  record.OfflineLevel()};
    std::copy(std::begin(levels), std::end(levels), std::begin(result.upgradeLevels));
    PrintTotals(out, result);
    return result;
}

}  // namespace facet::app
