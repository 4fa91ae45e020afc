// The chapters screen scrolls its open grid to the player's level from the very first opening
// of a session (the screen is built hidden, so its cells have no places until laid out): a
// player deep in a long chapter, and the chapter-completed sequence.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/core/rect.h"
#include "support/game_harness.h"
#include "ui/chapters/chapters_nodes.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"

namespace facet::test {
namespace {

class ChaptersScrollInGame : public testing::Test {
  protected:
    void SellBefore(int index) {
        Chapters& chapters = Chapters::Instance();
        for (int i = 0; i < index; ++i)
            chapters.AllPictures[static_cast<size_t>(i)]->Sold();
    }
    // The level's cell lies within its chapter's open grid, as the screen shows it.
    void ExpectLevelInView(const PictureDef& def) {
        const std::string grid = chapters_nodes::kAllChaptersPath.str() + "/" +
                                 chapters_nodes::kChapterLevels + "_" +
                                 std::to_string(def.Chapter->Index);
        const std::optional<engine::Rect> view = game.game().ScreenRectOf(grid);
        const std::optional<engine::Rect> cell =
            game.game().ScreenRectOf(grid + "/" + chapters_nodes::kCellsUnderGrid.str() +
                                     "/Level_" + std::to_string(def.IndexInGame));
        ASSERT_TRUE(view.has_value());
        ASSERT_TRUE(cell.has_value());
        EXPECT_TRUE(view->Contains(cell->center()))
            << "level " << def.IndexInGame + 1 << " at y " << cell->center().y
            << " outside its grid from y " << view->y << " to " << view->y + view->height;
        EXPECT_GT(cell->center().y, 0.0f);
        EXPECT_LT(cell->center().y, static_cast<float>(game.game().options().height));
    }

    GameHarness game;
};

TEST_F(ChaptersScrollInGame, TheFirstOpeningShowsALevelDeepInALongChapter) {
    Chapters& chapters = Chapters::Instance();
    const Chapter& longest = *chapters.AllChapters.back();  // 30 pictures
    ASSERT_GE(longest.Pictures.size(), 20u);
    const PictureDef& deep = *longest.Pictures[longest.Pictures.size() - 10];
    SellBefore(deep.IndexInGame + 1);  // the last one sold: the screen opens on it
    game.Boot();
    game.Frames(2);
    game.hud()->OnChaptersButtonClick();
    game.Frames(1);
    ExpectLevelInView(deep);
}

TEST_F(ChaptersScrollInGame, TheChapterCompletedSequenceShowsTheLastLevelOfTheChapter) {
    Chapters& chapters = Chapters::Instance();
    const Chapter& done = *chapters.AllChapters[chapters.AllChapters.size() - 2];
    const PictureDef& last = *done.LastPicture();
    SellBefore(last.IndexInGame + 1);
    game.Boot();
    game.Frames(2);
    game.hud()->chaptersScene->ShowCompleteChapterAnimation(const_cast<PictureDef&>(last));
    game.Frames(1);
    ExpectLevelInView(last);
}

}  // namespace
}  // namespace facet::test
