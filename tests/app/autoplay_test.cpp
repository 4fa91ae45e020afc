// `facet autoplay` on the real scene: the player sells pictures by taps alone, takes the
// rewards the desktop host grants and leaves a save that holds what it printed.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_run.h"
#include "engine/device/folders.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "progress/user_progress.h"
#include "selling/popup_nodes.h"
#include "selling/sell_screen_nodes.h"
#include "support/temp_dir.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/hud/hud_nodes.h"
#include "ui/settings/settings_panel_nodes.h"
#include "ui/shop/shop_panel_nodes.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet::app {
namespace {

// The frame of the first pen ("marker") on the pens tab.
constexpr auto kMarkerFrame =
    engine::JoinPath(tools_panel_nodes::kPensPagesPath, tools_panel_nodes::kPage, "marker",
                     tools_panel_nodes::kFrame);
// 2026-06-01 12:00:00 UTC.
constexpr double kStart = 1780315200.0;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int64_t TapsOn(const AutoplayResult& r, const char* path) {
    const auto it = r.tapsByNode.find(path);
    return it == r.tapsByNode.end() ? 0 : it->second;
}

class AutoplayTest : public testing::Test {
  protected:
    AutoplayResult Play(int levels, bool rewards, double startSeconds = kStart,
                        double maxSeconds = 1200.0) {
        AutoplayOptions o;
        o.levels = levels;
        o.rewards = rewards;
        o.maxSeconds = maxSeconds;
        o.seed = 5;
        o.dataDir = data;
        o.resources = std::filesystem::path(FACET_SOURCE_DIR) / "resources";
        o.clockStart = DateTime::FromUnixSeconds(startSeconds);
        o.closeClock = closeClock;
        o.iconRenderer = iconRenderer;
        std::ostringstream out;
        AutoplayResult r = RunAutoplay(o, out);
        printed = out.str();
        return r;
    }

    // The record as the next run will find it in the data folder.
    template <typename Check>
    void WithSavedRecord(Check check) {
        engine::Folders::OverridePersistentData(data);
        UserProgress::ResetInstance();
        check(UserProgress::Instance());
        UserProgress::ResetInstance();
        engine::Folders::OverridePersistentData(std::nullopt);
    }

    test::TempDir dir;
    std::filesystem::path data = dir.path();
    // Ten minutes after the start, whatever the simulated clock says; unset: the real time.
    std::function<DateTime()> closeClock = [] { return DateTime::FromUnixSeconds(kStart + 600.0); };
    engine::RenderBackend* iconRenderer = nullptr;
    std::string printed;
};

TEST_F(AutoplayTest, ThreePicturesAreSoldByTapsAndTheSaveHoldsWhatWasPrinted) {
    const AutoplayResult r = Play(3, false);
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(r.sold.size(), 3u);
    const char* names[] = {"origami", "ship_origami", "deer3"};
    const std::vector<std::string> lines = Lines(printed);
    ASSERT_EQ(lines.size(), 7u) << printed;
    for (size_t i = 0; i < 3; ++i) {
        const SoldPicture& p = r.sold[i];
        EXPECT_EQ(p.level, static_cast<int>(i) + 1);
        EXPECT_EQ(p.name, names[i]);
        EXPECT_GT(p.triangles, 0u);
        EXPECT_GT(p.drawingSeconds, 5.0f) << "the tutorials' hints come after five seconds";
        EXPECT_GT(p.price, 0.0);
        EXPECT_GE(p.moneyAfter, p.price);
        const std::string& line = lines[i];
        EXPECT_EQ(line.rfind("level", 0), 0u) << line;
        EXPECT_NE(line.find(names[i]), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(p.triangles) + " triangles"), std::string::npos) << line;
    }
    EXPECT_EQ(lines[3].rfind("sold 3 pictures in ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("simulated seconds per wall second"), std::string::npos);

    // Every sale is one tap on the sell button and every upgrade level one tap on a buy button.
    EXPECT_EQ(TapsOn(r, sell_screen_nodes::kSellPath), 3);
    EXPECT_EQ(TapsOn(r, sell_screen_nodes::kDoubleSellPath), 0);
    EXPECT_EQ(r.sellTaps, 3);
    const int bought = std::accumulate(std::begin(r.upgradeLevels), std::end(r.upgradeLevels), 0);
    EXPECT_GT(bought, 0) << "the second and third pictures offer pens and speed";
    EXPECT_EQ(bought, r.upgradeTaps);
    EXPECT_GT(r.hands.pointTaps, 0) << "the gauge is tapped now and then";
    EXPECT_GE(r.hands.swipes, 1) << "the first picture asks for a swipe";

    WithSavedRecord([&](UserProgress& saved) {
        EXPECT_EQ(saved.TotalSoldModelsCount(), 3);
        for (const char* name : names)
            EXPECT_EQ(saved.getSoldCount(name), 1) << name;
        EXPECT_EQ(saved.PenLevel, r.upgradeLevels[0]);
        EXPECT_EQ(saved.SpeedLevel, r.upgradeLevels[1]);
        EXPECT_EQ(saved.RewardLevel, r.upgradeLevels[2]);
        EXPECT_EQ(saved.WidthLevel, r.upgradeLevels[3]);
        EXPECT_EQ(saved.SellLevel, r.upgradeLevels[4]);
        EXPECT_EQ(saved.OfflineLevel(), r.upgradeLevels[5]);
        EXPECT_DOUBLE_EQ(saved.Money, r.money);
        EXPECT_GT(saved.LastClosedTime, DateTime::MinValue()) << "left through the pause";
    });
}

TEST_F(AutoplayTest, WithRewardsTheHostsVideosDoubleTheRewardValueAndThenTheSale) {
    const AutoplayResult plain = Play(1, false);
    ASSERT_TRUE(plain.ok()) << plain.message;
    test::TempDir other;
    data = other.path();  // a fresh data folder for the second player
    const AutoplayResult doubled = Play(1, true);
    ASSERT_TRUE(doubled.ok()) << doubled.message;
    EXPECT_EQ(TapsOn(doubled, sell_screen_nodes::kDoubleSellPath), 1);
    EXPECT_EQ(TapsOn(doubled, sell_screen_nodes::kSellPath), 0)
        << "the video came before the patience ran out";
    // The money booster, asked for early on the first picture, runs for a minute of drawing:
    // the sale's reward value is doubled, and the video on the sell screen doubles the sale.
    EXPECT_EQ(TapsOn(doubled, hud_nodes::kMoneyBoostUpgradePath), 1);
    EXPECT_NEAR(doubled.sold[0].price, 4.0 * plain.sold[0].price, 1.0);
}

bool Mentions(const SoldPicture& p, const std::string& phrase) {
    for (const std::string& note : p.then)
        if (note.find(phrase) != std::string::npos)
            return true;
    return false;
}

// The first chapter and two pictures of the next: the shop's bundle arrives through the host's
// video, its pigments go on the pictures and raise their prices, the chapter ends with a new
// pen that draws the next picture, the shop's first pack brings crystals, and the chapters
// screen is looked at and left.
TEST_F(AutoplayTest, TheFirstChapterBringsTheBundlePigmentsANewPenAndCrystals) {
    const AutoplayResult r = Play(8, true);
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(r.sold.size(), 8u);
    EXPECT_TRUE(Mentions(r.sold[2], "super bundle")) << printed;
    EXPECT_EQ(TapsOn(r, shop_panel_nodes::kSuperBundleBuyPath), 1);
    for (size_t i = 3; i < 8; ++i) {
        const SoldPicture& p = r.sold[i];
        // Every bundled pigment adds at least ten per cent: the player keeps the best it tried.
        EXPECT_FALSE(p.pigment.empty()) << "level " << p.level;
        EXPECT_GE(p.pigmentPercent, 10.0 - 0.01) << p.pigment;
    }
    EXPECT_TRUE(Mentions(r.sold[5], "chapter 1 completed")) << printed;
    EXPECT_TRUE(Mentions(r.sold[5], "pen marker unlocked")) << printed;
    EXPECT_EQ(r.sold[5].pen, "basic");
    EXPECT_EQ(r.sold[6].pen, "marker");
    EXPECT_EQ(TapsOn(r, shop_panel_nodes::kPack1BuyPath), 1);
    EXPECT_TRUE(Mentions(r.sold[6], "crystals +240")) << printed;
    EXPECT_EQ(TapsOn(r, settings_panel_nodes::kChaptersPath), 1);
    EXPECT_EQ(TapsOn(r, chapters_nodes::kBackPath), 1);
    EXPECT_EQ(r.meta.chaptersCompleted, 1);
    EXPECT_EQ(r.meta.pigmentsUnlocked, 5);

    WithSavedRecord([&](UserProgress& saved) {
        EXPECT_TRUE(saved.SuperBundleBought());
        EXPECT_EQ(saved.CrystalsCount(), 240);
        EXPECT_EQ(saved.getSoldCount("pen_marker_unlocked"), 1);
        EXPECT_EQ(saved.getSoldCount("pigment_kingdom_gold_pieces"), 12);
    });
}

// A player who went back to the first pen (say, to see it again) is on the first chapter's
// second pen as soon as it looks into the tools panel.
TEST_F(AutoplayTest, TheToolsPanelErrandTakesTheBestPenOwned) {
    WithSavedRecord([](UserProgress& record) {
        for (const char* name : {"origami", "ship_origami", "deer3", "bull", "horse3", "pic_93"})
            record.incrementSoldCount(name);
        record.setIntForKey("pen_marker_unlocked", 1);
        record.setIntForKey("current_pen_index", 0);
        record.TapToSpeedUpTutorialShown(true);
        record.SwipeToRotateTutorialShown(true);
        ASSERT_TRUE(record.SaveToDisk());
    });
    const AutoplayResult r = Play(4, false);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.sold[2].pen, "basic") << printed;
    EXPECT_TRUE(Mentions(r.sold[2], "drawing with marker")) << printed;
    EXPECT_EQ(r.sold[3].pen, "marker");
    EXPECT_EQ(TapsOn(r, kMarkerFrame), 1);
}

TEST_F(AutoplayTest, AnHourAwayBringsTheOfflineEarningsWhichThePlayerTakes) {
    ASSERT_TRUE(Play(1, true).ok());
    const AutoplayResult back = Play(1, true, kStart + 3600.0);
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(TapsOn(back, selling_popup_nodes::kAwayDoubleItPath), 1);
    EXPECT_EQ(back.sold[0].level, 2);
}

TEST_F(AutoplayTest, WithoutRewardsTheOfflineEarningsAreCollected) {
    ASSERT_TRUE(Play(1, false).ok());
    const AutoplayResult back = Play(1, false, kStart + 3600.0);
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(TapsOn(back, selling_popup_nodes::kAwayDoubleItPath), 0);
    EXPECT_EQ(TapsOn(back, selling_popup_nodes::kAwayCollectPath), 1);
}

TEST_F(AutoplayTest, TheCloseTimeIsTheRealTimeAtExitNotTheSimulatedClock) {
    closeClock = nullptr;
    const DateTime before = DateTime::UtcNow();
    // Started a day ahead: a simulated clock would close later still.
    ASSERT_TRUE(Play(2, false, static_cast<double>(std::time(nullptr)) + 86400.0).ok());
    const DateTime after = DateTime::UtcNow();
    WithSavedRecord([&](UserProgress& saved) {
        EXPECT_GE(saved.LastClosedTime, before);
        EXPECT_LE(saved.LastClosedTime, after);
    });
}

// With a renderer the sold pictures get the icons the chapters screen shows, drawn as in the
// game, and the run plays exactly as it does headless.
TEST_F(AutoplayTest, WithARendererTheSoldPicturesGetTheirDrawnIcons) {
    const AutoplayResult headless = Play(2, false);
    ASSERT_TRUE(headless.ok()) << headless.message;
    const std::string headlessLines = printed.substr(0, printed.find("sold 2 pictures"));
    EXPECT_FALSE(std::filesystem::exists(data / "origami.png")) << "headless draws no icon";

    std::string error;
    const std::unique_ptr<engine::Platform> platform =
        engine::CreateOffscreenPlatform(540, 960, error);
    if (!platform)
        GTEST_SKIP() << "no offscreen GL here: " << error;
    test::TempDir other;
    data = other.path();
    iconRenderer = &platform->renderer();
    const AutoplayResult drawn = Play(2, false);
    ASSERT_TRUE(drawn.ok()) << drawn.message;
    EXPECT_EQ(printed.substr(0, printed.find("sold 2 pictures")), headlessLines);
    for (const char* name : {"origami", "ship_origami"}) {
        engine::Texture icon;
        const engine::PngResult read =
            engine::ReadPngFile(data / (std::string(name) + ".png"), icon);
        ASSERT_TRUE(read.ok) << name << ": " << read.error;
        std::set<uint32_t> colours;
        for (const engine::Color32& c : icon.pixels())
            colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        EXPECT_GT(colours.size(), 10u) << name << " looks blank";
    }
}

TEST_F(AutoplayTest, TheTimeCapStopsTheRunWithAReasonAndStillSaves) {
    const AutoplayResult r = Play(3, false, kStart, 4.0);
    EXPECT_EQ(r.outcome, AutoplayResult::Outcome::TimeCap);
    EXPECT_NE(r.message.find("--max-seconds"), std::string::npos) << r.message;
    EXPECT_TRUE(r.sold.empty());
    WithSavedRecord(
        [](UserProgress& saved) { EXPECT_GT(saved.LastClosedTime, DateTime::MinValue()); });
}

}  // namespace
}  // namespace facet::app
