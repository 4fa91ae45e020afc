// The sell screen on the game's real scene: from a finished picture through the sale and the
// reward chain to the next picture or the chapter's end.

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "drawing/poly_picture.h"
#include "economy/money_text.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/device/vibration.h"
#include "engine/l10n/localized_label.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "selling/reward_popup.h"
#include "selling/sale_rules.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "support/game_harness.h"
#include "ui/common/pigment_icon.h"
#include "ui/common/ui_effects.h"
#include "ui/hud/hud.h"
#include "ui/hud/upgrades_panel.h"
#include "ui/popups/popup_nodes.h"
#include "ui/popups/start_page.h"

namespace facet::test {
namespace {

// Tests set up progress first, then call BootDrawing and FinishAndWaitForSellUI, and only then
// touch the sell screen. Members of the screen are read and changed directly, so a test can
// replace chosen values with round numbers.
class SellFlowTest : public testing::Test {
  protected:
    SellPicture* sell() const { return game.hud()->sellPicture; }
    // The screen's node becomes active before its interface comes in. The animator running at
    // speed 1 marks that second stage, so both conditions are needed.
    bool SellUIShown() const {
        return sell()->node()->activeSelf() && sell()->animator->speed() == 1.0f;
    }
    // Sells the pictures before `index` in the record, so the game starts on that one.
    void StartAt(int index) {
        // Must run before BootDrawing, since the starting picture is picked from this record.
        // StartAt(5) marks indices 0 to 4, which leaves the sixth picture as the next one; index
        // may equal the number of pictures but not exceed it.
        Chapters& chapters = Chapters::Instance();
        for (int i = 0; i < index; ++i)
            chapters.AllPictures[static_cast<size_t>(i)]->Sold();
    }
    // Leaves the game on a picture that is ready to draw. The start page does not have to be
    // there, so it is tapped away only when it is active. A failed ASSERT here returns from this
    // helper only, not from the calling test.
    void BootDrawing() {
        game.Boot();
        game.Frames(2);
        if (game.Find(popup_nodes::kStartPagePath)->activeSelf())
            game.Tap(popup_nodes::kStartPageTapAreaPath);
        game.Frames(2);
        ASSERT_EQ(game.picture()->drawMode, PolyPicture::Mode::DrawMode);
    }
    // Finishes the picture at once and waits for the sell interface.
    void FinishAndWaitForSellUI() {
        game.picture()->debugOnlyFinish();
        // FramesUntil gives back the number of frames it ran, so reaching the limit means the
        // condition never came true. The two waits have separate limits: a short one for the
        // screen to open, a long one for the animation before the interface.
        ASSERT_LT(game.FramesUntil([this] { return sell()->node()->activeSelf(); }, 30), 30);
        ASSERT_LT(game.FramesUntil([this] { return SellUIShown(); }, 600), 600);
    }
    // Tests compare this pointer to tell whether the next picture has been loaded, so keep the old
    // value before selling.
    const PictureDef* Current() const { return game.picture()->PicDef; }

    GameHarness game;
};

TEST_F(SellFlowTest, APriceFollowsAreaRewardSellAndPen) {
    BootDrawing();
    FinishAndWaitForSellUI();
    Upgrades& u = Upgrades::Instance();
    // Worked out from the live upgrades and pen, so a change in the game's balance values does not
    // break the test.
    const float expected =
        SaleRules::Price(game.picture()->getAllPolygonsArea(), u.Reward.getCurrentValue(),
                         u.Sell.getCurrentValue(), Decorators::Instance().CurrentPen()->Power);
    EXPECT_FLOAT_EQ(sell()->_startPrice, expected);
    // The label holds the shortened money text, not the number, so the expected price goes through
    // the same formatting.
    EXPECT_EQ(sell()->SellPrice->parameters().at("price"), Utils::getMoneyStringShort(expected));
}

// The screen's first frame is drawn before its animator steps: the buttons must sit below the
// screen as soon as it shows, also when the last sale left them in their shown place.
TEST_F(SellFlowTest, TheSellInterfaceStartsBelowTheScreenAtOnce) {
    BootDrawing();
    FinishAndWaitForSellUI();
    game.Seconds(1.0f);  // the buttons have risen into place
    ASSERT_NEAR(sell()->SellUI->anchoredPosition().y, 0.0f, 0.01f);
    sell()->Hide();  // straight away, without the hide animation
    game.Frames(2);
    sell()->Show(*game.picture());
    // No frame runs between Show and this check, so Show itself must have moved the buttons down;
    // the animator has had no chance to do it.
    EXPECT_LT(sell()->SellUI->anchoredPosition().y, -600.0f);
}

TEST_F(SellFlowTest, AFinishedPictureVibratesUnlessVibrationIsOff) {
    BootDrawing();
    // The pulse count is shared by the whole process. Resetting it after the boot leaves out any
    // pulse from earlier tests or from the start page.
    engine::Vibration::ResetCount();
    FinishAndWaitForSellUI();
    EXPECT_EQ(engine::Vibration::PulseCount(), 1);
}

TEST_F(SellFlowTest, NoVibrationWhenSwitchedOff) {
    // Set before the boot, so the game starts with the setting already in place.
    game.Progress().VibroOff(true);
    BootDrawing();
    engine::Vibration::ResetCount();
    FinishAndWaitForSellUI();
    EXPECT_EQ(engine::Vibration::PulseCount(), 0);
}

TEST_F(SellFlowTest, TheSellInterfaceWaitsForTheTurnTheSweepAndTheDelay) {
    BootDrawing();
    const size_t triangles = game.picture()->PictureTriangles.size();
    // The sweep depends on the picture: 50 triangles would take 0.75 s, 100 or more take 1 s.
    const float sweep = SaleRules::CompleteAnimationDuration(triangles, 0.5f, 1.0f, 100.0f);
    game.picture()->debugOnlyFinish();
    // Frames spent before the screen opens are left out, so the count below starts with the turn
    // of the picture.
    game.FramesUntil([this] { return sell()->node()->activeSelf(); }, 30);
    const int frames = game.FramesUntil([this] { return SellUIShown(); }, 600);
    const float seconds = static_cast<float>(frames) * GameHarness::kStep;
    // One second of turning, then the sweep, then one second of delay. With a sweep of 0.75 s that
    // makes 2.75 s; the tolerance covers a few frames of rounding.
    EXPECT_NEAR(seconds, 1.0f + sweep + 1.0f, 0.05f);
}

TEST_F(SellFlowTest, WithoutPigmentPiecesTheStripIsHiddenAndTheButtonsSitHigher) {
    BootDrawing();
    FinishAndWaitForSellUI();
    EXPECT_FALSE(sell()->PigmentsScroll->node()->activeSelf());
    // The buttons have two resting places: y = 30 when the strip is hidden and y = -48 when it
    // needs the room above them.
    EXPECT_EQ(sell()->AllButtons->anchoredPosition(), (engine::Vec2{0.0f, 30.0f}));
    EXPECT_FALSE(sell()->TutorialHand->activeSelf());
}

TEST_F(SellFlowTest, APieceShowsTheStripWithoutTheHandAndAWholePigmentBringsTheHand) {
    BootDrawing();
    // A single piece is enough for the strip but not for the hand, as there is no pigment yet that
    // the player could apply.
    Decorators::Instance().Pigments[0]->AddPiece();
    FinishAndWaitForSellUI();
    EXPECT_TRUE(sell()->PigmentsScroll->node()->activeSelf());
    EXPECT_EQ(sell()->AllButtons->anchoredPosition(), (engine::Vec2{0.0f, -48.0f}));
    EXPECT_FALSE(sell()->TutorialHand->activeSelf());

    Decorators::Instance().Pigments[1]->ForceUnlock();
    // Runs the layout again on the open screen, so the new state is picked up without another
    // sale.
    sell()->ShowSellUI();
    EXPECT_TRUE(sell()->TutorialHand->activeSelf());
    // The hand must go although a whole pigment is still there: once the tutorial counts as shown,
    // it does not come back.
    UserProgress::Instance().UsePigmentTutorialShown(true);
    sell()->ShowSellUI();
    EXPECT_FALSE(sell()->TutorialHand->activeSelf());
}

TEST_F(SellFlowTest, TheStripPutsUnlockedFirstThenTheClosestToCompletion) {
    BootDrawing();
    Decorators& d = Decorators::Instance();
    // Clears whatever pieces the game started with, so the order below follows only from the
    // counts set here.
    for (auto& p : d.Pigments)
        p->CurrentPieces = 0;
    PigmentDecorator& nearly = *d.Pigments[4];  // 5 pieces
    PigmentDecorator& barely = *d.Pigments[5];  // 5 pieces
    nearly.CurrentPieces = 4;
    barely.CurrentPieces = 1;
    d.Pigments[2]->ForceUnlock();
    FinishAndWaitForSellUI();
    // Expected order: the no-pigment entry, the unlocked pigment, the one with 4 of 5 pieces, and
    // later the one with 1 of 5.
    engine::Node* strip = sell()->AllPigments;
    EXPECT_EQ(strip->GetChild(0)->name(), d.NoPigment.Name);
    EXPECT_EQ(strip->GetChild(1)->name(), d.Pigments[2]->Name);
    EXPECT_EQ(strip->GetChild(2)->name(), nearly.Name);
    // Compared by sibling index and not by a fixed place, so other icons may stand between the
    // two.
    EXPECT_LT(strip->Find(nearly.Name)->GetSiblingIndex(),
              strip->Find(barely.Name)->GetSiblingIndex());
}

TEST_F(SellFlowTest, TheNoPigmentIconIsOpenAndFillsItsFrame) {
    BootDrawing();
    Decorators::Instance().Pigments[0]->AddPiece();
    FinishAndWaitForSellUI();
    PigmentIcon* none = sell()->pigmentIcons.front();
    EXPECT_EQ(none->pigment(), &Decorators::Instance().NoPigment);
    EXPECT_FALSE(none->lockIcon->node()->activeSelf());
    const engine::RectTransform* picture = none->unlockIcon->rectTransform();
    // Zero offsets put the picture's edges exactly on its anchors, with no margin left.
    EXPECT_EQ(picture->offsetMin(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(picture->offsetMax(), (engine::Vec2{0.0f, 0.0f}));
    // Strip icons carry their pigment's name as node name, which is how the tests look them up.
    PigmentIcon* locked = sell()
                              ->AllPigments->Find(Decorators::Instance().Pigments[0]->Name)
                              ->GetComponent<PigmentIcon>();
    EXPECT_TRUE(locked->lockIcon->node()->activeSelf());
    // The shade shows the share still missing: one of three pieces is in, so two thirds stay
    // covered.
    EXPECT_FLOAT_EQ(locked->lockIcon->fillAmount(), 2.0f / 3.0f);
}

TEST_F(SellFlowTest, TappingAStripIconAppliesItsPigment) {
    BootDrawing();
    PigmentDecorator& p = *Decorators::Instance().Pigments[0];
    p.ForceUnlock();
    FinishAndWaitForSellUI();
    PigmentIcon* icon = sell()->AllPigments->Find(p.Name)->GetComponent<PigmentIcon>();
    // Press calls the button directly and skips the pointer, so this checks the button's wiring
    // and not what lies on top of it.
    icon->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(sell()->_usedPigment, &p);
    // The percentage is looked up by pigment name and applied to the start price, which stays
    // unchanged for later choices.
    EXPECT_FLOAT_EQ(
        sell()->_currentPrice,
        SaleRules::PigmentPrice(sell()->_startPrice, sell()->pigmentsPowers.at(p.Name)));
}

// The lock shade lies over the icon's button: a tap through the pointer on a pigment with some
// pieces but not all must change neither the price nor the picture's look.
TEST_F(SellFlowTest, TappingALockedStripIconAppliesNothing) {
    BootDrawing();
    PigmentDecorator& p = *Decorators::Instance().Pigments[0];
    p.CurrentPieces = 1;
    ASSERT_FALSE(p.IsUnlocked());
    FinishAndWaitForSellUI();
    game.Seconds(1.0f);  // the strip has risen into place
    // A large known percentage, so that applying the pigment by mistake would clearly move the
    // price.
    sell()->pigmentsPowers[p.Name] = 40.0f;
    const float plain = sell()->_currentPrice;
    // Keeps the material from before the tap; the comparison afterwards is by pointer and shows
    // that it was not swapped.
    const auto materialBefore = game.picture()->batch().material();
    // The tap itself must land on something, otherwise the unchanged price below would prove
    // nothing.
    ASSERT_TRUE(game.Tap(sell_screen_nodes::kAllPigmentsPath.str() + "/" + p.Name));
    EXPECT_EQ(sell()->_usedPigment, nullptr);
    EXPECT_FLOAT_EQ(sell()->_currentPrice, plain);
    EXPECT_EQ(sell()->SellPrice->parameters().at("price"), Utils::getMoneyStringShort(plain));
    EXPECT_EQ(game.picture()->batch().material(), materialBefore);
    // A refused tap must not use up the tutorial either, or the hand would never point at a
    // pigment that can be applied.
    EXPECT_FALSE(UserProgress::Instance().UsePigmentTutorialShown());

    // The same tap once the last piece is in applies it.
    p.CurrentPieces = p.Pieces;
    ASSERT_TRUE(game.Tap(sell_screen_nodes::kAllPigmentsPath.str() + "/" + p.Name));
    EXPECT_EQ(sell()->_usedPigment, &p);
    EXPECT_FLOAT_EQ(sell()->_currentPrice, SaleRules::PigmentPrice(plain, 40.0f));
}

TEST_F(SellFlowTest, PigmentsRaiseThePriceFromThePlainPriceEachTime) {
    BootDrawing();
    Decorators& d = Decorators::Instance();
    d.Pigments[0]->ForceUnlock();
    d.Pigments[1]->ForceUnlock();
    FinishAndWaitForSellUI();
    // The real price and the chosen powers are replaced after the screen has opened, because
    // opening it sets them. A base of 1000 keeps the results easy to read.
    sell()->_startPrice = 1000.0f;
    sell()->pigmentsPowers[d.Pigments[0]->Name] = 25.0f;
    sell()->pigmentsPowers[d.Pigments[1]->Name] = 10.0f;
    sell()->ApplyPigment(d.Pigments[0].get());
    EXPECT_FLOAT_EQ(sell()->_currentPrice, 1250.0f);
    sell()->ApplyPigment(d.Pigments[1].get());
    // 1000 plus 10 percent. Building on the previous choice would give 1250 * 1.1 = 1375.
    EXPECT_FLOAT_EQ(sell()->_currentPrice, 1100.0f);
    sell()->ApplyPigment(&d.NoPigment);
    // Choosing no pigment is the way back to the plain price, so its percentage has to be 0.
    EXPECT_FLOAT_EQ(sell()->_currentPrice, 1000.0f);
    EXPECT_TRUE(UserProgress::Instance().UsePigmentTutorialShown());
}

TEST_F(SellFlowTest, APigmentWithEqualBoundsAddsExactlyItsPercentage) {
    BootDrawing();
    PigmentDecorator& p = *Decorators::Instance().Pigments[0];
    // Equal bounds leave a single possible power, which makes the choice predictable.
    p.PowerMin = p.PowerMax = 17.0f;
    p.AddPiece();
    FinishAndWaitForSellUI();
    // The powers are chosen anew on each call, so several rounds must all stay on the one allowed
    // value.
    for (int i = 0; i < 5; ++i) {
        sell()->ChoosePigmentsPowers();
        EXPECT_FLOAT_EQ(sell()->pigmentsPowers.at(p.Name), 17.0f);
    }
    // The no-pigment entry has its own key in the same map, so looking it up needs no special
    // case.
    EXPECT_FLOAT_EQ(sell()->pigmentsPowers.at("no_pigment"), 0.0f);
}

TEST_F(SellFlowTest, APigmentMaterialTurnsTheDominantHueOrTakesItsColourOnAGreyPicture) {
    BootDrawing();
    PigmentDecorator& p = *Decorators::Instance().Pigments[3];
    p.ForceUnlock();
    FinishAndWaitForSellUI();
    engine::MaterialPtr material;
    // Materials are matched to pigments by name; without a match the assertion below stops the
    // test before the null pointer is used.
    for (const auto& m : sell()->PigmentMaterials)
        if (m->name() == p.Name)
            material = m;
    ASSERT_TRUE(material);
    material->SetFloat("_TargetHue", 0.5f);

    game.picture()->MostPopularHue = 120.0f;
    sell()->ApplyPigment(&p);
    // Target 0.5 minus 120 / 360 of a turn. The colour stays white here, so only the hue changes.
    EXPECT_NEAR(material->GetFloat("_HueShift"), 0.1666667f, 1e-5f);
    EXPECT_EQ(material->GetInt("_IsWhite"), 0);
    EXPECT_EQ(material->GetColor("_Color"), engine::Color::White());
    EXPECT_EQ(game.picture()->batch().material(), material);

    // A negative hue marks a picture without a dominant one. There is nothing to turn on grey, so
    // the material takes the target colour instead.
    game.picture()->MostPopularHue = -1.0f;
    sell()->ApplyPigment(&p);
    EXPECT_EQ(material->GetInt("_IsWhite"), 1);
    EXPECT_EQ(material->GetColor("_Color"), material->GetColor("_TargetColor"));
}

TEST_F(SellFlowTest, ASalePaysMarksSoldAndLoadsTheNextPicture) {
    BootDrawing();
    FinishAndWaitForSellUI();
    // Kept now, because Current() points to another picture once the next one has loaded.
    const PictureDef* sold = Current();
    const double before = game.money();
    const float price = sell()->_currentPrice;
    sell()->OnSellPicture();
    game.Frames(1);
    // Payment comes within a frame of the sale, well before the next picture. The tolerance of 1
    // absorbs rounding.
    EXPECT_NEAR(game.money() - before, static_cast<double>(price), 1.0);
    EXPECT_TRUE(sold->IsSold);
    EXPECT_EQ(UserProgress::Instance().TotalSoldModelsCount(), 1);
    game.Seconds(1.6f);
    // Headless nothing is drawn, so no icon is written (the renderer's own test writes one).
    EXPECT_FALSE(std::filesystem::exists(sold->IconPath));
    EXPECT_FALSE(std::filesystem::exists(sold->IconPath + ".tmp"));
    game.FramesUntil([this, sold] { return Current() != sold; }, 1200);
    // Also catches a wait that ran out: the current picture would then still be the sold one.
    EXPECT_EQ(Current(), Chapters::Instance().GetNextPicture(const_cast<PictureDef&>(*sold)));
    EXPECT_FALSE(sell()->node()->activeSelf());
    EXPECT_TRUE(game.hud()->upgradesPanel->node()->activeSelf());
    // No pigment was chosen in this sale, so the use counter must not move.
    EXPECT_EQ(AnalyticsProgress::Instance().PigmentsUseNumber(), 0);
}

// The picture icon camera draws the whole picture again into its own image: it runs for the
// one frame whose image becomes the sold picture's icon, not while the player looks at the
// price nor while the triangles are thrown off.
TEST_F(SellFlowTest, ThePictureIconCameraRunsOnlyForTheFrameOfTheIcon) {
    BootDrawing();
    const engine::Camera* icon = game.hud()->PicturesIconCamera;
    ASSERT_NE(icon, nullptr);
    int framesWithIcon = 0;
    // Just before the frame's drawing, once its routines have switched cameras.
    const int hook = game.world().AddHook(engine::FramePhase::Animation, [&] {
        // Checks the parents too, since a camera under an inactive node does not draw even when
        // its own flag is on.
        if (icon->node()->activeInHierarchy())
            ++framesWithIcon;
    });
    FinishAndWaitForSellUI();
    game.Seconds(1.0f);
    // Covers the finish, the sweep and a second of looking at the price, all without the icon
    // camera.
    EXPECT_EQ(framesWithIcon, 0);
    sell()->OnSellPicture();
    // Runs until the screen has closed, so a camera left on after the icon's frame would be
    // counted as well.
    game.FramesUntil([this] { return !sell()->node()->activeSelf(); }, 1200);
    EXPECT_EQ(framesWithIcon, 1);
    // The hook holds references to local variables of this test, so it must be gone before they
    // are.
    game.world().RemoveHook(hook);
}

TEST_F(SellFlowTest, TheNoPigmentChoiceLeavesTheUseCounterAndARealPigmentCountsOnce) {
    BootDrawing();
    Decorators& d = Decorators::Instance();
    d.Pigments[0]->ForceUnlock();
    FinishAndWaitForSellUI();
    sell()->ApplyPigment(&d.NoPigment);
    sell()->OnSellPicture();
    game.Frames(2);
    EXPECT_EQ(AnalyticsProgress::Instance().PigmentsUseNumber(), 0);
    game.FramesUntil([this] { return !sell()->node()->activeSelf(); }, 1200);
    // The screen closing is not enough: the next picture must be drawable and unfinished, or the
    // second finish would act on the sold one.
    game.FramesUntil(
        [this] {
            return game.picture()->drawMode == PolyPicture::Mode::DrawMode &&
                   !game.picture()->Completed;
        },
        1200);
    FinishAndWaitForSellUI();
    sell()->ApplyPigment(d.Pigments[0].get());
    sell()->OnSellPicture();
    game.Frames(2);
    // Two sales were made, but only the one with a real pigment counts.
    EXPECT_EQ(AnalyticsProgress::Instance().PigmentsUseNumber(), 1);
}

TEST_F(SellFlowTest, ADoubleSalePaysTwiceThePriceShownWhenTheRewardArrives) {
    BootDrawing();
    Decorators::Instance().Pigments[0]->ForceUnlock();
    FinishAndWaitForSellUI();
    const double before = game.money();
    sell()->OnDoubleSellPicture();
    // The level is recorded when the double sale is asked for, before any reward has come.
    EXPECT_EQ(AnalyticsProgress::Instance().FirstSaleRewardedLevel(), 1);
    // The price changes while the video plays.
    sell()->pigmentsPowers[Decorators::Instance().Pigments[0]->Name] = 50.0f;
    sell()->ApplyPigment(Decorators::Instance().Pigments[0].get());
    // Read after the change, since this is the amount the player sees when the reward arrives.
    const float price = sell()->_currentPrice;
    game.FramesUntil([this, before] { return game.money() > before + 1.0; }, 1200);
    // With a plain price of 1000 and 50 percent added, 1500 is shown and 3000 paid; using the
    // price from the time of the click would give 2000.
    EXPECT_NEAR(game.money() - before, 2.0 * static_cast<double>(price), 2.0);
}

TEST_F(SellFlowTest, ARewardArrivingAfterANormalSaleDoesNotSellAgain) {
    BootDrawing();
    FinishAndWaitForSellUI();
    sell()->OnDoubleSellPicture();  // the break starts; the player sells normally meanwhile
    const double before = game.money();
    sell()->OnSellPicture();
    const float price = sell()->_currentPrice;
    // Lets the break run out after the normal sale, so a late reward has time to arrive.
    game.Seconds(8.0f);
    // Selling again would miss this by at least a full price: at 1000 the allowance is 51, while a
    // second payment adds 1000 or more.
    EXPECT_NEAR(game.money() - before, static_cast<double>(price),
                0.05 * static_cast<double>(price) + 1.0);
    EXPECT_EQ(UserProgress::Instance().TotalSoldModelsCount(), 1);
}

TEST_F(SellFlowTest, TheLastPictureOfAChapterEndsOnTheStartPageWithANewPenAndNoPiece) {
    StartAt(5);  // the sixth picture closes the first chapter
    BootDrawing();
    const PictureDef* last = Current();
    // Guards the index above: if the chapters are arranged differently, the test stops here and
    // not at a confusing later check.
    ASSERT_EQ(last->Chapter->LastPicture(), last);
    FinishAndWaitForSellUI();
    sell()->OnSellPicture();
    RewardPopup* popup = game.hud()->rewardPopup;
    ASSERT_LT(game.FramesUntil([popup] { return popup->node()->activeSelf(); }, 1200), 1200);
    EXPECT_TRUE(popup->penUnlocked->activeSelf());
    // A chapter's end gives a pen and no pigment piece, so every count must still be zero.
    for (const auto& p : Decorators::Instance().Pigments)
        EXPECT_EQ(p->CurrentPieces, 0) << p->Name;
    // The popup holds up the chain until it is thanked; here that leads to the start page and not
    // to another picture.
    popup->OnThanksClick();
    game.Seconds(3.5f);
    EXPECT_TRUE(game.hud()->startPage->node()->activeSelf());
    EXPECT_EQ(Current(), last) << "the next picture waits for the start page";
}

// Once every picture is sold the game goes on with pictures drawn again at random; each sale
// leads to the next one like any other.
TEST_F(SellFlowTest, WithEveryPictureSoldASaleLeadsToAnotherPictureAgain) {
    StartAt(static_cast<int>(Chapters::Instance().AllPictures.size()));
    // With every pen already unlocked, a sale has no pen left to give.
    for (auto& pen : Decorators::Instance().Pens)
        pen->IsUnlocked(true);
    BootDrawing();
    for (int round = 0; round < 3; ++round) {
        const PictureDef* replayed = Current();
        FinishAndWaitForSellUI();
        sell()->OnSellPicture();
        const PolyPicture* picture = game.picture();
        // Waits for the picture to become unfinished and not for a new definition, because a
        // random draw may bring the same picture twice in a row.
        ASSERT_LT(game.FramesUntil([picture] { return !picture->Completed; }, 1200), 1200)
            << "round " << round << ": no picture after selling " << replayed->Name << " again";
        EXPECT_EQ(picture->drawMode, PolyPicture::Mode::DrawMode);
    }
}

TEST_F(SellFlowTest, AQualifyingSaleShowsThePieceAndTheNextPictureFollowsTheThanks) {
    StartAt(8);  // level 9 brings the first pigment piece
    BootDrawing();
    const PictureDef* sold = Current();
    FinishAndWaitForSellUI();
    sell()->OnSellPicture();
    RewardPopup* popup = game.hud()->rewardPopup;
    ASSERT_LT(game.FramesUntil([popup] { return popup->node()->activeSelf(); }, 1200), 1200);
    EXPECT_TRUE(popup->pigmentPieceUnlocked->activeSelf());
    EXPECT_TRUE(Decorators::Instance().IsAtLeastOnePigmentPieceUnlocked());
    EXPECT_EQ(Current(), sold) << "the next picture waits for the popup";
    // Unlike at a chapter's end, thanking here loads the next picture directly, with no start page
    // in between.
    popup->OnThanksClick();
    game.Seconds(0.8f);
    EXPECT_NE(Current(), sold);
    EXPECT_EQ(game.picture()->drawMode, PolyPicture::Mode::DrawMode);
}

TEST_F(SellFlowTest, TheSceneHandsItsThreeEffectsToTheController) {
    game.Boot();
    game.Frames(1);
    UIEffects* effects = game.controller()->Effects;
    // Stops the test here, as the loop below calls through this pointer.
    ASSERT_NE(effects, nullptr);
    // Effects are found by these exact strings, so renaming one in the scene without changing its
    // users breaks the lookup.
    for (const char* name : {"Confetti", "金币", "Coins"})
        EXPECT_NE(effects->GetEffectByName(name), nullptr) << name;
}

TEST_F(SellFlowTest, EveryBuyButtonIsOffOnTheFirstPictureWhateverTheMoney) {
    // Far more money than needed, so a disabled button cannot be put down to a price that is too
    // high.
    game.Progress().Money = 1e9;
    BootDrawing();
    game.Frames(3);
    UpgradesPanel* panel = game.hud()->upgradesPanel;
    for (engine::Button* b :
         {panel->pensUpgradeButton, panel->speedUpgradeButton, panel->rewardUpgradeButton,
          panel->widthUpgradeButton, panel->sellUpgradeButton, panel->offlineUpgradeButton})
        EXPECT_FALSE(b->interactable());
}

}  // namespace
}  // namespace facet::test
