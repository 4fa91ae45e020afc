// The panels in the real scene: taps on their buttons, the level cells, the chapter-completed
// sequence's timing and the bonus button's first appearance.

#include <gtest/gtest.h>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "support/game_harness.h"
#include "ui/chapter_header.h"
#include "ui/chapter_level.h"
#include "ui/chapter_levels.h"
#include "ui/chapters_scene.h"
#include "ui/hud.h"
#include "ui/settings_panel.h"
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
