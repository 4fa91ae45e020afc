#include "ui/chapter_levels.h"

#include "catalogue/chapter.h"
#include "engine/ui/layout_element.h"
#include "ui/chapter_level.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

class ChapterLevelsTest : public test::UiWorldTest {
  protected:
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
    EXPECT_EQ(grid().node()->name(), "Chapter_Levels_0");
    EXPECT_EQ(grid().state, ChapterLevels::State::Opened);
    EXPECT_TRUE(grid().node()->activeSelf());
    EXPECT_NE(grid().node()->FindDeepChild("Level_0"), nullptr);
    EXPECT_NE(grid().node()->FindDeepChild("Level_5"), nullptr);
    EXPECT_FLOAT_EQ(height(), 410.0f);  // the first chapter has 6 pictures
}

TEST_F(ChapterLevelsTest, OtherChaptersStartClosed) {
    grid().InitWithChapter(*Chapters::Instance().AllChapters[1]);
    EXPECT_EQ(grid().state, ChapterLevels::State::Closed);
    EXPECT_FALSE(grid().node()->activeSelf());
    EXPECT_FLOAT_EQ(grid().preferedHeight(), 620.0f);
}

TEST_F(ChapterLevelsTest, OpeningTweensToTheOpenHeight) {
    grid().InitWithChapter(*Chapters::Instance().AllChapters[0]);
    grid().CloseWithoutAnimation();
    grid().Open();
    EXPECT_EQ(grid().state, ChapterLevels::State::Opening);
    Seconds(0.1f);
    EXPECT_GT(height(), 0.0f);
    EXPECT_LT(height(), 410.0f);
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
