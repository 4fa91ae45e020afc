/*
 * Tests the chapters screen as a whole: it is built from one header and one grid template, opened
 * at the player's chapter, and driven by header taps, Back and the chapter-completed sequence. The
 * fixture assembles the node tree, registers the screen with the HUD and runs a frame, which
 * clones the templates per chapter. Tests then sell pictures in the shared catalogue before
 * calling Show or ShowCompleteChapterAnimation, since those calls pick the chapter from the sold
 * flags or from the given picture. Results are read from the open grids, the list's vertical
 * position and the header's animator state.
 */
#include "ui/chapters/chapters_scene.h"

#include "catalogue/chapter.h"
#include "catalogue/picture_def.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/chapters/chapter_header.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapter_levels.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

// The screen with one header and one grid template, as the scene builds it.
class ChaptersSceneTest : public test::UiWorldTest {
  protected:
    // The node names matter, since the list, the templates and their parts are looked up by name.
    // The spacing of 10 and the header height of 150 are the inputs of the scroll positions
    // checked below: 160 per header.
    ChaptersSceneTest() {
        engine::Node* root = Node("ChaptersScene");
        screen_ = root->AddComponent<ChaptersScene>();
        back_ = Node("Back", root);
        screen_->back = back_->AddComponent<engine::RectTransform>();
        engine::Node* list = Node("AllChapters", Node("Viewport", Node("ChaptersScroller", root)));
        list->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10.0f;
        engine::Node* header = Node("Chapter_Header", list);
        header->AddComponent<engine::LayoutElement>()->preferredHeight = 150.0f;
        header->AddComponent<ChapterHeader>();
        auto* animator = header->AddComponent<engine::Animator>();
        // Empty clips are enough, because the tests look at the name of the current state and not
        // at any motion.
        animator->AddState("chapter_idle", std::make_shared<engine::AnimationClip>());
        animator->AddState("chapter_completed", std::make_shared<engine::AnimationClip>());
        for (const char* part : {"Chapter Title", "Chapter Levels", "Completed Icon", "Locked"})
            Node(part, header);
        engine::Node* grid = Node("Chapter_Levels", list);
        grid->AddComponent<engine::LayoutElement>();
        grid->AddComponent<ChapterLevels>();
        engine::Node* body = Node("Body", Node("Viewport", grid));
        Node("Level", body)->AddComponent<ChapterLevel>();
        Node("Hand", body);
        // Registration has to come before the frame below, or the HUD would start without knowing
        // the screen.
        hud().Register(hud().chaptersScene, screen_);
        Frames(1);  // the HUD's start builds the list
    }

    void SellUpTo(int lastIndex) {
        for (int i = 0; i <= lastIndex; ++i)
            pic(i).IsSold = true;
    }
    static PictureDef& pic(int i) {
        return *Chapters::Instance().AllPictures[static_cast<size_t>(i)];
    }
    // The chapters whose grids are open.
    std::vector<int> OpenGrids() const {
        std::vector<int> open;
        // A grid still in Opening is not counted, so a test that opens one by a tween must let
        // time pass first.
        for (ChapterLevels* grid : screen_->chapterLevels)
            if (grid->state == ChapterLevels::State::Opened)
                open.push_back(grid->chapter()->Index);
        return open;
    }
    float listY() const { return screen_->allChapters->localPosition().y; }

    ChaptersScene& screen() { return *screen_; }
    engine::Node* back() { return back_; }

  private:
    ChaptersScene* screen_ = nullptr;
    engine::Node* back_ = nullptr;
};

TEST_F(ChaptersSceneTest, BuildsAHeaderAndAGridPerChapter) {
    const size_t chapters = Chapters::Instance().AllChapters.size();
    ASSERT_EQ(screen().chapterHeaders.size(), chapters);
    ASSERT_EQ(screen().chapterLevels.size(), chapters);
    EXPECT_EQ(screen().chapterHeaders[2]->node()->name(), "Chapter_Header_2");
    // Header and grid of the same index belong together; a header opens its chapter through this
    // pointer.
    EXPECT_EQ(screen().chapterHeaders[2]->ChaperLevels, screen().chapterLevels[2]);
    // The template stays under the list after cloning, but inactive, so it is not shown beside the
    // copies.
    EXPECT_FALSE(screen().allChapters->Find("Chapter_Header")->activeSelf());
}

TEST_F(ChaptersSceneTest, WithNothingSoldTheFirstChapterOpensAtTheTop) {
    screen().Show();
    EXPECT_TRUE(screen().node()->activeSelf());
    EXPECT_EQ(OpenGrids(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(listY(), 0.0f);
}

TEST_F(ChaptersSceneTest, AFinishedChapterShowsTheNextOne) {
    const int last = Chapters::Instance().AllChapters[0]->LastPicture()->IndexInGame;
    SellUpTo(last);
    screen().Show();
    EXPECT_EQ(OpenGrids(), std::vector<int>{1});
    // Opening chapter 1 does not scroll, because the header of chapter 0 is kept in view above it.
    EXPECT_FLOAT_EQ(listY(), 0.0f);
}

TEST_F(ChaptersSceneTest, AnUnfinishedChapterStaysOpen) {
    // One picture short of the end keeps chapter 0 current, where the full count would have moved
    // on to chapter 1.
    SellUpTo(Chapters::Instance().AllChapters[0]->LastPicture()->IndexInGame - 1);
    screen().Show();
    EXPECT_EQ(OpenGrids(), std::vector<int>{0});
}

TEST_F(ChaptersSceneTest, LaterChaptersScrollTheListByHeadersAndSpacing) {
    const int last = Chapters::Instance().AllChapters[2]->LastPicture()->IndexInGame;
    SellUpTo(last);
    screen().Show();
    EXPECT_EQ(OpenGrids(), std::vector<int>{3});
    // Chapters 0 to 2 are finished, so chapter 3 opens below two scrolled headers: 2 * (150 + 10)
    // = 320.
    EXPECT_FLOAT_EQ(listY(), 320.0f);
}

TEST_F(ChaptersSceneTest, TappingAClosedHeaderOpensItAndGlidesTheList) {
    screen().Show();
    screen().chapterHeaders[3]->OnTap();
    // Half a second lets the grids and the list's glide finish. Show had opened grid 0, so the
    // expected list of just {3} also proves that the old grid was closed.
    Seconds(0.5f);
    EXPECT_EQ(OpenGrids(), std::vector<int>{3});
    EXPECT_FLOAT_EQ(listY(), 320.0f);
    screen().chapterHeaders[3]->OnTap();  // open: nothing happens
    EXPECT_EQ(OpenGrids(), std::vector<int>{3});
}

TEST_F(ChaptersSceneTest, BackHidesTheScreen) {
    screen().Show();
    screen().OnBack();
    EXPECT_FALSE(screen().node()->activeSelf());
}

TEST_F(ChaptersSceneTest, TheLastChapterEndsTheSequenceWithoutBackOrNextChapter) {
    for (auto& p : Chapters::Instance().AllPictures)
        p->IsSold = true;
    PictureDef& lastPic = *Chapters::Instance().AllPictures.back();
    // The sequence normally marks the chapter as completed and leads on to the next. The last
    // chapter has no next, so its grid is just opened and its header must not enter the completed
    // state.
    screen().ShowCompleteChapterAnimation(lastPic);
    EXPECT_TRUE(screen().node()->activeSelf());
    EXPECT_FALSE(back()->activeSelf());
    const int lastIndex = lastPic.Chapter->Index;
    EXPECT_EQ(OpenGrids(), std::vector<int>{lastIndex});
    auto* header = screen().chapterHeaders[static_cast<size_t>(lastIndex)];
    EXPECT_NE(header->GetComponent<engine::Animator>()->GetCurrentStateName(), "chapter_completed");
    // The sequence hid Back. An ordinary Show must bring it back, or the player would have no Back
    // button on this screen.
    screen().Show();
    EXPECT_TRUE(back()->activeSelf());
}

TEST_F(ChaptersSceneTest, AMidChapterCompletionAnimatesItsHeader) {
    const Chapter& first = *Chapters::Instance().AllChapters[0];
    SellUpTo(first.LastPicture()->IndexInGame);
    screen().ShowCompleteChapterAnimation(*first.LastPicture());
    EXPECT_FALSE(back()->activeSelf());
    // The state is checked without running a frame, so the call itself has to switch the animator.
    EXPECT_EQ(screen().chapterHeaders[0]->GetComponent<engine::Animator>()->GetCurrentStateName(),
              "chapter_completed");
}

}  // namespace
}  // namespace facet
