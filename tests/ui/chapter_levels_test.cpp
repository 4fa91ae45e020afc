/*
 * Drives the chapter grid and a single picture cell over small node trees built by hand. In the
 * first fixture InitWithChapter binds the grid to a chapter, then Open and Close move the layout
 * element's preferred height over time while the state passes through Opening or settles as Opened
 * or Closed. In the second, InitWithPictureDef binds a cell to a picture and LoadIconIfWithin
 * later reads the thumbnail from disk. Both take their pictures from the shared Chapters
 * catalogue. Time passes when a test calls Frames or Seconds, so a height can be sampled halfway
 * through a tween.
 */
#include "ui/chapters/chapter_levels.h"

#include <fstream>
#include "catalogue/chapter.h"

#include "catalogue/picture_def.h"
#include "engine/render/png.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "ui/chapters/chapter_level.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

class ChapterLevelsTest : public test::UiWorldTest {
  protected:
    // The nested Node calls build Grid/Viewport/Body, with Level and Hand under Body. Level is the
    // template that gets repeated per picture, which is why the tests find Level_0 to Level_5
    // afterwards. One frame runs before a test binds a chapter.
    ChapterLevelsTest() {
        engine::Node* gridNode = Node("Grid");
        gridNode->AddComponent<engine::LayoutElement>();
        grid_ = gridNode->AddComponent<ChapterLevels>();
        engine::Node* body = Node("Body", Node("Viewport", gridNode));
        Node("Level", body)->AddComponent<ChapterLevel>();
        Node("Hand", body);
        Frames(1);
    }
    ChapterLevels& grid() { return *grid_; }
    float height() const { return grid_->layoutElement->preferredHeight; }

  private:
    ChapterLevels* grid_ = nullptr;
};

TEST_F(ChapterLevelsTest, BuildsOneCellPerPictureAndOpensTheCurrentChapter) {
    Chapter& first = *Chapters::Instance().AllChapters[0];
    grid().InitWithChapter(first);
    Frames(1);
    EXPECT_EQ(grid().levels().size(), first.Pictures.size());
    // The suffix is the chapter's index, and other code finds a grid by this name.
    EXPECT_EQ(grid().node()->name(), "Chapter_Levels_0");
    EXPECT_EQ(grid().state, ChapterLevels::State::Opened);
    EXPECT_TRUE(grid().node()->activeSelf());
    EXPECT_NE(grid().node()->FindDeepChild("Level_0"), nullptr);
    EXPECT_NE(grid().node()->FindDeepChild("Level_5"), nullptr);
    EXPECT_FLOAT_EQ(height(), 410.0f);  // the first chapter has 6 pictures
}

TEST_F(ChapterLevelsTest, OtherChaptersStartClosed) {
    // With nothing sold the current chapter is number 0, so number 1 must stay shut.
    // preferedHeight still reports the height it will have when open.
    grid().InitWithChapter(*Chapters::Instance().AllChapters[1]);
    EXPECT_EQ(grid().state, ChapterLevels::State::Closed);
    EXPECT_FALSE(grid().node()->activeSelf());
    EXPECT_FLOAT_EQ(grid().preferedHeight(), 620.0f);
}

TEST_F(ChapterLevelsTest, OpeningTweensToTheOpenHeight) {
    grid().InitWithChapter(*Chapters::Instance().AllChapters[0]);
    // InitWithChapter leaves the first chapter open, so it is shut at once here to give Open the
    // whole way from 0 to 410.
    grid().CloseWithoutAnimation();
    grid().Open();
    EXPECT_EQ(grid().state, ChapterLevels::State::Opening);
    // A tenth of a second falls inside the tween and 0.3 in total falls past its end. A change of
    // the tween's duration has to keep both true.
    Seconds(0.1f);
    EXPECT_GT(height(), 0.0f);
    EXPECT_LT(height(), 410.0f);
    // The node is switched on as the opening begins; were that left to the end, the growth would
    // be invisible.
    EXPECT_TRUE(grid().node()->activeSelf());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(height(), 410.0f);
    EXPECT_EQ(grid().state, ChapterLevels::State::Opened);
    EXPECT_TRUE(grid().IsOpened());
}

TEST_F(ChapterLevelsTest, AnOpenAfterAHalfDoneCloseStartsFromTheCurrentHeight) {
    grid().InitWithChapter(*Chapters::Instance().AllChapters[0]);
    grid().Close();
    Seconds(0.1f);
    const float midway = height();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 410.0f);
    // Both tweens write the same preferred height, so Open has to end the unfinished close before
    // starting its own.
    grid().Open();
    Frames(1);
    EXPECT_GE(height(), midway);  // the closing tween no longer pulls it down
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(height(), 410.0f);
    EXPECT_EQ(grid().state, ChapterLevels::State::Opened);
}

TEST_F(ChapterLevelsTest, ClosingEndsInactiveAtZero) {
    grid().InitWithChapter(*Chapters::Instance().AllChapters[0]);
    grid().Close();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(height(), 0.0f);
    EXPECT_EQ(grid().state, ChapterLevels::State::Closed);
    EXPECT_FALSE(grid().node()->activeSelf());
    grid().Close();  // already closed: nothing to do
    EXPECT_EQ(grid().state, ChapterLevels::State::Closed);
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

// The cell's fields are wired by hand. locked and number stay unset here, and the one test that
// needs them adds them itself.
class ChapterLevelIconTest : public test::UiWorldTest {
  protected:
    static constexpr engine::Rect kScreen{0.0f, 0.0f, 540.0f, 960.0f};

    ChapterLevelIconTest() {
        engine::Node* cellNode = Node("Cell");
        cell_ = cellNode->AddComponent<ChapterLevel>();
        cell_->frame = cellNode->AddComponent<engine::Image>();
        cell_->icon = Node("Icon", cellNode)->AddComponent<engine::Image>();
        Frames(1);
    }
    ChapterLevel& cell() { return *cell_; }

  private:
    ChapterLevel* cell_ = nullptr;
};

TEST_F(ChapterLevelIconTest, ASoldPictureShowsItsSavedThumbnail) {
    PictureDef& def = *Chapters::Instance().AllPictures[0];
    def.IsSold = true;
    // The width and height differ, so the width of 8 checked below can't be the height by mistake.
    ASSERT_TRUE(engine::WritePngFile(def.IconPath, engine::Texture(8, 6, {10, 20, 30, 255})));
    cell().InitWithPictureDef(def);
    EXPECT_EQ(cell().icon->sprite(), nullptr) << "read before the cell was seen";
    cell().LoadIconIfWithin(kScreen);
    ASSERT_NE(cell().icon->sprite(), nullptr);
    EXPECT_FLOAT_EQ(cell().icon->sprite()->rect.width, 8.0f);
    EXPECT_FLOAT_EQ(cell().icon->sprite()->pivot.x, 0.0f);
    // The frame of a sold picture is made transparent; its node is not what the test looks at.
    EXPECT_FLOAT_EQ(cell().frame->color().a, 0.0f);
    EXPECT_EQ(cell().node()->name(), "Level_0");
}

TEST_F(ChapterLevelIconTest, ABrokenThumbnailLeavesTheIconAndIsNotReadAgain) {
    PictureDef& def = *Chapters::Instance().AllPictures[0];
    def.IsSold = true;
    { std::ofstream(def.IconPath) << "not a png"; }
    cell().InitWithPictureDef(def);
    cell().LoadIconIfWithin(kScreen);
    EXPECT_EQ(cell().icon->sprite(), nullptr);
    // FromDisk records that the read was tried, not that it worked. That is what keeps a broken
    // file from being read again on later calls, even after a good one replaces it.
    EXPECT_EQ(cell().iconState, ChapterLevel::IconState::FromDisk);
    ASSERT_TRUE(engine::WritePngFile(def.IconPath, engine::Texture(4, 4, {1, 2, 3, 255})));
    cell().UpdateVisualisation();
    cell().LoadIconIfWithin(kScreen);
    EXPECT_EQ(cell().icon->sprite(), nullptr);
}

TEST_F(ChapterLevelIconTest, AWaitingLevelIsDimmedAndLocked) {
    engine::Node* lock = Node("Locked", cell().node());
    cell().locked = lock->AddComponent<engine::Image>();
    cell().number = Node("Number", cell().node())->AddComponent<engine::Text>();
    // Picture 3 waits because pictures 0 to 2 are unsold. The label counts from one, so index 3
    // reads "4". The lock and number must be assigned before this call, which sets their look.
    cell().InitWithPictureDef(*Chapters::Instance().AllPictures[3]);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FLOAT_EQ(cell().frame->color().r, 0.5f);
    EXPECT_FLOAT_EQ(cell().number->color().r, 0.33f);
    EXPECT_EQ(cell().number->text(), "4");
    EXPECT_FALSE(cell().icon->node()->activeSelf());
}

}  // namespace
}  // namespace facet
