// The panels in the real scene: taps on their buttons, the level cells, the chapter-completed
// sequence's timing and the bonus button's first appearance.

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/core/time.h"
#include "engine/device/share.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "support/game_harness.h"
#include "ui/chapter_header.h"
#include "ui/chapter_level.h"
#include "ui/chapter_levels.h"
#include "ui/chapters_scene.h"
#include "ui/hud.h"
#include "ui/settings_panel.h"
#include "ui/share_button.h"
#include "ui/shop_panel.h"
#include "ui/tools_panel.h"

namespace facet {
namespace {

class PanelsInGameTest : public testing::Test {
  protected:
    void Boot() {
        game_.Boot();
        game_.Frames(2);
    }
    test::GameHarness game_;
};

TEST_F(PanelsInGameTest, TheMainScreenButtonsOpenAndCloseTheSlideInPanels) {
    Boot();
    HUD& hud = *game_.hud();
    ASSERT_NE(hud.toolsPanel, nullptr);
    ASSERT_TRUE(game_.Tap("HUD/DrawUI/ToolsButton"));
    EXPECT_TRUE(hud.toolsPanel->isOpen());
    game_.Seconds(0.5f);
    game_.TapAt({270, 930});  // above the panel, on the top bar: the close area
    EXPECT_FALSE(hud.toolsPanel->isOpen());
    ASSERT_TRUE(game_.Tap("HUD/DrawUI/SettingsButton"));
    EXPECT_TRUE(hud.settingsPanel->IsOpen);
}

TEST_F(PanelsInGameTest, TappingTheLevelBeingDrawnOnlyHidesTheChapters) {
    Boot();
    HUD& hud = *game_.hud();
    ASSERT_NE(hud.chaptersScene, nullptr);
    const PictureDef* drawing = game_.picture()->PicDef;
    ASSERT_NE(drawing, nullptr);
    hud.chaptersScene->Show();
    game_.Frames(1);
    auto* cell = hud.chaptersScene->node()->FindDeepChildOfType<ChapterLevel>(
        "Level_" + std::to_string(drawing->IndexInGame));
    ASSERT_NE(cell, nullptr);
    const uint64_t triangles = game_.picture()->node()->childCount();
    cell->OnTap();
    EXPECT_FALSE(hud.chaptersScene->node()->activeSelf());
    EXPECT_EQ(game_.picture()->PicDef, drawing);
    EXPECT_EQ(game_.picture()->node()->childCount(), triangles);
}

TEST_F(PanelsInGameTest, AChapterEndOpensTheNextChapterWithItsHand) {
    Boot();
    HUD& hud = *game_.hud();
    Chapters& chapters = Chapters::Instance();
    const Chapter& first = *chapters.AllChapters[0];
    for (PictureDef* p : first.Pictures)
        p->IsSold = true;
    hud.chaptersScene->ShowCompleteChapterAnimation(*first.LastPicture());
    ChapterLevels& next = *hud.chaptersScene->chapterLevels[1];
    game_.Seconds(1.4f);
    EXPECT_EQ(next.state, ChapterLevels::State::Closed);
    game_.Seconds(0.2f);
    EXPECT_NE(next.state, ChapterLevels::State::Closed);
    EXPECT_FALSE(next.hand->node()->activeSelf());
    game_.Seconds(0.5f);
    EXPECT_TRUE(next.hand->node()->activeSelf());
    EXPECT_EQ(next.state, ChapterLevels::State::Opened);
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

TEST(ShareInGame, TheImageIsWrittenHalfASecondBeforeItIsShared) {
    test::GameHarness game;
    game.Boot();
    game.Frames(2);
    const std::filesystem::path path = ShareButton::SharePath();
    std::filesystem::remove(path);
    bool existedWhenShared = false;
    double sharedAt = -1.0;
    auto previous = engine::Share::SetObserver([&](const std::filesystem::path& shared) {
        existedWhenShared = std::filesystem::exists(shared);
        sharedAt = engine::Time::time();
    });
    ASSERT_TRUE(game.Tap("HUD/DrawUI/ShareButton"));
    const double tapped = engine::Time::time();
    double writtenAt = -1.0;
    for (int i = 0; i < 90 && sharedAt < 0.0; ++i) {
        game.Frames(1);
        if (writtenAt < 0.0 && std::filesystem::exists(path))
            writtenAt = engine::Time::time();
    }
    engine::Share::SetObserver(previous);
    ASSERT_GE(writtenAt, 0.0) << "no image was written";
    EXPECT_TRUE(existedWhenShared);
    EXPECT_NEAR(sharedAt - writtenAt, 0.5, 2.0 / 60.0);
    EXPECT_GE(writtenAt, tapped);
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

TEST(ShopInGame, AWatchedVideoForPackTwoGrantsItsCrystalsAndClosesTheShop) {
    test::GameHarness game;
    game.Progress().CrystalsCount(100);
    game.Boot();
    game.Frames(2);
    HUD& hud = *game.hud();
    ASSERT_TRUE(game.Tap("HUD/DrawUI/ShopButton"));
    ASSERT_TRUE(hud.shopPanel->isOpen());
    game.Seconds(0.5f);
    engine::Node* buy = hud.shopPanel->node()->FindDeepChild("Pack2")->Find("Buy");
    ASSERT_NE(buy, nullptr);
    game.TapAt(buy->GetComponent<engine::RectTransform>()->ScreenCenter());
    game.FramesUntil([&] { return UserProgress::Instance().CrystalsCount() != 100; }, 60 * 10);
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), 820);
    EXPECT_FALSE(hud.shopPanel->isOpen());
}

}  // namespace
}  // namespace facet
