/*
 * Builds a small pens tab by hand and checks its pages, dragging, texts and pen selection without
 * booting the game. The fixture supplies one page template, one pen template and one dot template,
 * and the first frame lets the tab fill itself from the Decorators list. Tests then call the tab's
 * handlers directly and step time wherever a glide has to finish. Pen states come from the shared
 * Decorators instance, so tests set the lock states they rely on.
 */
#include "ui/tools/pens_tab.h"

#include <fmt/format.h>
#include "catalogue/pen_decorator.h"

#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/tools/pen_icon.h"
#include "ui/tools/pens_paging.h"
#include "ui/tools/pigments_tab.h"
#include "ui/tools/tools_panel.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

constexpr float kPageWidth = 1000.0f;

// The pens tab with its page and pen templates. Pages are placed side by side here, as the
// scene's row layout places them.
class PensTabTest : public test::UiWorldTest {
  protected:
    // The fields are linked before the first frame runs, because the tab builds its pages from
    // them during that frame.
    PensTabTest() {
        engine::Node* tabNode = Node("PensTab");
        tab_ = tabNode->AddComponent<PensTab>();
        tab_->pensCount = Node("Count", tabNode)->AddComponent<engine::Text>();
        tab_->newItemInfo = Node("NextLevel", tabNode)->AddComponent<engine::LocalizedLabel>();
        tab_->newItemValue = Node("NextPower", tabNode)->AddComponent<engine::LocalizedLabel>();
        tab_->PensPages = Node("PensPages", tabNode);
        engine::Node* page = Node("Page", tab_->PensPages);
        // Page positions are centres, so the first page lies at 500 and the second at 1500.
        page->SetLocalPosition({kPageWidth * 0.5f, 0, 0});
        auto* icon = Node("Pen", page)->AddComponent<PenIcon>();
        icon->unlockedIcon = Node("Picture", icon->node())->AddComponent<engine::Image>();
        icon->locked = Node("Locked", icon->node())->AddComponent<engine::Image>();
        icon->unlockedFrame = Node("Frame", icon->node())->AddComponent<engine::Image>();
        icon->info = Node("Caption", icon->node())->AddComponent<engine::LocalizedLabel>();
        tab_->Pager = Node("Pager", tabNode);
        Node("Page", tab_->Pager)->AddComponent<engine::Image>();
        // Creates the pages. They can be placed only after this, since allPages is filled here.
        Frames(1);
        for (size_t i = 0; i < tab_->allPages.size(); ++i)
            tab_->allPages[i]->SetLocalPosition(
                {kPageWidth * (static_cast<float>(i) + 0.5f), 0, 0});
    }
    PensTab& tab() { return *tab_; }
    float stripX() const { return tab_->PensPages->localPosition().x; }
    // Stands in for the finger: it shifts the strip as a drag would, between OnBeginDrag and
    // OnEndDrag.
    void MoveStrip(float dx) {
        engine::Vec3 p = tab_->PensPages->localPosition();
        p.x += dx;
        tab_->PensPages->SetLocalPosition(p);
    }

  private:
    PensTab* tab_ = nullptr;
};

TEST_F(PensTabTest, BuildsFullPagesAndAShortLastOne) {
    const size_t pens = Decorators::Instance().Pens.size();
    const int pages = pens_paging::PageCount(static_cast<int>(pens), 10);
    EXPECT_EQ(tab().pageCount(), pages);
    EXPECT_EQ(tab().allPagesPagers.size(), static_cast<size_t>(pages));
    EXPECT_EQ(tab().allPens.size(), pens);
    EXPECT_EQ(tab().allPages[0]->childCount(), 10u);
    // The last page takes what the full ones leave over. With 23 pens on 3 pages that is 23 - 20 =
    // 3.
    EXPECT_EQ(tab().allPages.back()->childCount(), pens - 10 * static_cast<size_t>(pages - 1));
    EXPECT_EQ(tab().allPens[3]->node()->name(), Decorators::Instance().Pens[3]->IconName);
    // The dot of the current page is at full brightness and the others at half.
    EXPECT_FLOAT_EQ(tab().allPagesPagers[0]->color().r, 1.0f);
    EXPECT_FLOAT_EQ(tab().allPagesPagers[1]->color().r, 0.5f);
}

TEST_F(PensTabTest, ThePenAtIndexTenIsShownOnTheSecondPage) {
    PenDecorator& pen = *Decorators::Instance().Pens[10];
    EXPECT_NE(tab().ShowPenUnlock(pen), nullptr);
    EXPECT_EQ(tab().currentPageNum, 1);
    // The second page's centre is at 1500, so the strip rests at 300 - 1500 = -1200.
    EXPECT_FLOAT_EQ(stripX(), 300.0f - tab().allPages[1]->localPosition().x);
}

TEST_F(PensTabTest, AQuickLeftDragGlidesToTheNextPage) {
    // Has to come before the strip moves, because the drag is judged by the distance and time
    // since this call.
    tab().OnBeginDrag();
    MoveStrip(-11.0f);
    Seconds(0.5f);
    tab().OnEndDrag();
    EXPECT_EQ(tab().currentPageNum, 1);
    // The page number changes at once, but the strip glides there over many frames. goToPage is
    // cleared on arrival.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(stripX(), 300.0f - tab().allPages[1]->localPosition().x);
    EXPECT_EQ(tab().goToPage, nullptr);
}

TEST_F(PensTabTest, ASlowDragReturnsToTheCurrentPage) {
    const float start = stripX();
    tab().OnBeginDrag();
    // A move of 40 is far enough to turn the page, so it is the 1.2 seconds that sends the strip
    // back.
    MoveStrip(-40.0f);
    Seconds(1.2f);
    tab().OnEndDrag();
    EXPECT_EQ(tab().currentPageNum, 0);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(stripX(), start);
}

TEST_F(PensTabTest, APageBeyondTheLastOnlyRecoloursTheDots) {
    const float start = stripX();
    // The number is stored even though no such page exists. The strip has nowhere to go, and no
    // dot matches, so the first one dims too.
    tab().ShowPensPage(7, false);
    EXPECT_EQ(tab().currentPageNum, 7);
    EXPECT_FLOAT_EQ(stripX(), start);
    EXPECT_FLOAT_EQ(tab().allPagesPagers[0]->color().r, 0.5f);
}

TEST_F(PensTabTest, TheCountAndNextPenTextsFollowTheUnlockedPens) {
    Decorators& decorators = Decorators::Instance();
    for (auto& pen : decorators.Pens)
        pen->IsUnlocked(true);
    tab().UpdatePensInfo();
    const std::string total = std::to_string(decorators.Pens.size());
    EXPECT_EQ(tab().pensCount->text(), total + " / " + total);
    // With no locked pen left there is no next one, and the texts fall back to the last pen.
    const PenDecorator& last = *decorators.Pens.back();
    EXPECT_EQ(tab().newItemInfo->parameters().at("n"), std::to_string(last.UnlockLevel));
    EXPECT_EQ(tab().newItemValue->parameters().at("power"), fmt::format("{}", last.Power));
}

TEST_F(PensTabTest, TheNextPenIsTheFirstLockedOne) {
    Decorators& decorators = Decorators::Instance();
    // Locks all pens first, so that the result does not depend on which ones start unlocked. With
    // 0 and 1 unlocked, the next pen is at index 2.
    for (auto& pen : decorators.Pens)
        pen->IsUnlocked(false);
    decorators.Pens[0]->IsUnlocked(true);
    decorators.Pens[1]->IsUnlocked(true);
    tab().UpdatePensInfo();
    EXPECT_EQ(tab().pensCount->text(), "2 / " + std::to_string(decorators.Pens.size()));
    EXPECT_EQ(tab().newItemInfo->parameters().at("n"),
              std::to_string(decorators.Pens[2]->UnlockLevel));
}

TEST_F(PensTabTest, IconsShowTheTitleOfUnlockedPensAndTheLevelOfLockedOnes) {
    PenIcon& icon = *tab().allPens[4];
    icon.pen()->IsUnlocked(false);
    // Changing the pen does not refresh its icon, so the icon is set up again. Below, hiding and
    // showing it does the same.
    icon.InitWithPen(*icon.pen());
    EXPECT_EQ(icon.info->key(), "LEVEL_NAME");
    EXPECT_EQ(icon.info->parameters().at("number"), std::to_string(icon.pen()->UnlockLevel));
    EXPECT_TRUE(icon.locked->node()->activeSelf());
    EXPECT_FALSE(icon.unlockedIcon->node()->activeSelf());
    icon.pen()->IsUnlocked(true);
    icon.node()->SetActive(false);
    icon.node()->SetActive(true);  // every showing reads the pen again
    EXPECT_EQ(icon.info->key(), icon.pen()->TitleKey);
    EXPECT_FALSE(icon.locked->node()->activeSelf());
    EXPECT_TRUE(icon.unlockedFrame->node()->activeSelf());
    EXPECT_NE(icon.unlockedIcon->sprite(), nullptr);  // "pen_icons/" + its name
}

TEST_F(PensTabTest, ALockedPenIgnoresTaps) {
    Decorators& decorators = Decorators::Instance();
    PenDecorator* before = decorators.CurrentPen();
    PenIcon* last = tab().allPens.back();
    // Locked explicitly, so that the click is refused whatever state the pen started in. Neither
    // the pen in use nor the usage count may change.
    last->pen()->IsUnlocked(false);
    last->OnClick();
    EXPECT_EQ(decorators.CurrentPen(), before);
    EXPECT_EQ(AnalyticsProgress::Instance().PensUseNumber(), 0);
}

TEST_F(PensTabTest, AnUnlockedPenBecomesThePenInUse) {
    Decorators& decorators = Decorators::Instance();
    PenIcon* icon = tab().allPens[2];
    icon->pen()->IsUnlocked(true);
    icon->OnClick();
    EXPECT_EQ(decorators.CurrentPen(), icon->pen());
    // A successful choice is also counted once, in contrast to the ignored tap above.
    EXPECT_EQ(AnalyticsProgress::Instance().PensUseNumber(), 1);
}

}  // namespace
}  // namespace facet
