/*
 * Exercises small overlay components one at a time, each in a world that holds just the nodes it
 * needs. A test wires the component's public fields by hand, calls its handlers, then steps frames
 * or seconds and reads the nodes back. Money, bonus counts and remote settings live in singletons,
 * so a test sets the values it depends on before the component acts. The language, the log's
 * verbosity and the share observer are global too, and the tests that change them put them back.
 */
#include <fstream>

#include "engine/core/time.h"
#include "engine/device/share.h"
#include "engine/input/input.h"
#include "engine/l10n/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "selling/bonus.h"
#include "selling/bonus_popup.h"
#include "support/log_capture.h"
#include "ui/overlays/ad_play_overlay.h"
#include "ui/overlays/delect_all_data.h"
#include "ui/overlays/fps_display.h"
#include "ui/overlays/share_button.h"
#include "ui/overlays/system_message.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

using OverlaysTest = test::UiWorldTest;

TEST_F(OverlaysTest, TheBonusPopupCountsItselfAndPaysOnce) {
    AdsManager::Instance().config_free_bonus_count = 3;
    engine::Node* root = Node("BonusPanel");
    Node("Content", root);
    auto* popup = root->AddComponent<BonusPopup>();
    popup->earnings = Node("Earnings", root)->AddComponent<engine::Text>();
    popup->message = Node("Message", root)->AddComponent<engine::Text>();
    UserProgress::Instance().Money = 10.0;
    popup->Show("mere trifle,\nmoney for nothing", 605.0);
    // The bonus is counted when the popup is shown, not when it is collected.
    EXPECT_EQ(UserProgress::Instance().FreeBonusCount(), 1);
    EXPECT_EQ(popup->message->text(), "mere trifle,\nmoney for nothing");
    EXPECT_EQ(popup->earnings->text(), "605") << "English needs no word beside the coin icon";
    popup->OnCollectClick();
    popup->OnCollectClick();
    // 10 plus 605 is 615; if the second click paid as well, the balance would be 1220.
    EXPECT_DOUBLE_EQ(UserProgress::Instance().Money, 615.0);
}

TEST_F(OverlaysTest, TheBonusAmountCarriesTheWordForCoinsInChinese) {
    // Starts from a known language state, and the reset at the end keeps Chinese from leaking into
    // later tests.
    engine::Localization::Instance().Reset();
    ASSERT_TRUE(engine::Localization::Instance().SetLanguage("zh"));
    engine::Node* root = Node("BonusPanel");
    auto* popup = root->AddComponent<BonusPopup>();
    popup->earnings = Node("Earnings", root)->AddComponent<engine::Text>();
    popup->Show("", 28000.0);
    // 28000 is shortened to 28K, with the word placed in front and no space between.
    EXPECT_EQ(popup->earnings->text(), "金币28K");
    engine::Localization::Instance().Reset();
}

TEST_F(OverlaysTest, CollectingForAVideoPaysNothing) {
    engine::Node* root = Node("BonusPanel");
    auto* popup = root->AddComponent<BonusPopup>();
    popup->Show("", 100.0);
    popup->OnCollectForAdClick();
    EXPECT_DOUBLE_EQ(UserProgress::Instance().Money, 0.0);
    // The flag stays false, so the refused video offer does not use up the bonus.
    EXPECT_FALSE(popup->collected);
}

TEST_F(OverlaysTest, SpentFreeBonusesStaySpentAcrossRestarts) {
    AdsManager::Instance().config_free_bonus_count = 1;
    // With the chance set to 100, a refusal can't be put down to luck; the spent count has to be
    // the cause.
    AdsManager::Instance().config_bonus_probability = 100;
    auto* popup = Node("BonusPanel")->AddComponent<BonusPopup>();
    popup->Show("", 1.0);
    // The count must reach the file before the instance is dropped, or the next one would have
    // nothing to read.
    ASSERT_TRUE(UserProgress::Instance().SaveToDisk());
    UserProgress::ResetInstance();  // the next run reads the file again
    EXPECT_EQ(UserProgress::Instance().FreeBonusCount(), 1);
    auto* bonus = Node("BonusButton")->AddComponent<Bonus>();
    bonus->node()->SetActive(false);
    // Makes the decision due from the first step, so the loop does not merely sit out a waiting
    // time.
    bonus->timeBeforeBonusDecision = 0.0f;
    for (int i = 0; i < 600; ++i) {
        world().Step();
        EXPECT_FALSE(bonus->shouldShow());
    }
    // Still 0 after 600 steps: with its single free bonus spent, the button does not begin another
    // wait.
    EXPECT_FLOAT_EQ(bonus->timeBeforeBonusDecision, 0.0f);
}

TEST_F(OverlaysTest, TheBonusButtonShrinksItsRingAndHidesAfterItsTime) {
    auto* bonus = Node("BonusButton")->AddComponent<Bonus>();
    bonus->progress = Node("Ring", bonus->node())->AddComponent<engine::Image>();
    bonus->Show();
    Seconds(2.5f);
    // Half the ring after 2.5 seconds means about 5 seconds in full, so the further 2.6 seconds,
    // 5.1 in all, go past the end.
    EXPECT_NEAR(bonus->progress->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(bonus->IsVisible());
    Seconds(2.6f);
    EXPECT_FALSE(bonus->IsVisible());
}

TEST_F(OverlaysTest, TheFrameRateLineShowsWithF3) {
    engine::Node* node = Node("FpsDisplay");
    auto* text = node->AddComponent<engine::Text>();
    auto* fps = node->AddComponent<FpsDisplay>();
    Frames(1);
    EXPECT_FALSE(text->enabled());
    // The press is only queued here. The next BeginFrame hands it to the components, and the one
    // after that takes it away again.
    engine::Input::PressFunctionKey(3);
    engine::Input::BeginFrame();
    Frames(1);
    EXPECT_TRUE(fps->shown);
    EXPECT_TRUE(text->enabled());
    engine::Input::BeginFrame();
    Frames(1);
    EXPECT_TRUE(fps->shown);  // a key press counts in one frame only
    EXPECT_EQ(FpsDisplay::Rate(59, 1.0), 59);
    // 119 frames in 2 seconds is 59.5, rounded up to 60. A span of zero gives 0 instead of a
    // division by zero.
    EXPECT_EQ(FpsDisplay::Rate(119, 2.0), 60);
    EXPECT_EQ(FpsDisplay::Rate(10, 0.0), 0);
    EXPECT_EQ(FpsDisplay::Line(58, 33.4), "FPS: 58  max: 33 ms");
}

TEST_F(OverlaysTest, TheDataResetLeavesTheProgressFileAlone) {
    UserProgress::Instance().CrystalsCount(7);
    ASSERT_TRUE(UserProgress::Instance().SaveToDisk());
    auto* reset = Node("DelectAllData")->AddComponent<DelectAllData>();
    // The request is a plain flag that the component picks up in its next frame.
    reset->isDelectData = true;
    Frames(1);
    EXPECT_EQ(reset->resets, 1);
    // Drops the copy in memory, so the 7 read next can only come from the file.
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), 7);
}

TEST_F(OverlaysTest, TheSystemMessageSwitchesBetweenSpinnerAndMessage) {
    engine::Node* root = Node("SystemMessage");
    auto* message = root->AddComponent<SystemMessage>();
    message->popup = Node("Popup", root);
    message->loading = Node("Loading", root)->AddComponent<engine::Image>();
    message->ShowLoading();
    EXPECT_TRUE(message->IsLoadingVisible());
    EXPECT_FALSE(message->popup->activeSelf());
    message->ShowMessage(SystemMessage::Message::NO_INTERNET);
    // Showing a message also puts the spinner away; the two are not up together, and Hide then
    // switches off the whole root.
    EXPECT_FALSE(message->IsLoadingVisible());
    EXPECT_TRUE(message->popup->activeSelf());
    message->Hide();
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(OverlaysTest, TheFadingOverlayFadesInAndOutThenHides) {
    engine::Node* root = Node("AdPlayOverlay");
    auto* image = root->AddComponent<engine::Image>();
    auto* overlay = root->AddComponent<AdPlayOverlay>();
    overlay->content = Node("Content", root);
    Frames(1);
    overlay->Show(0.5f);
    // A little longer than the half-second fade, so the end value is exact and not a step short of
    // it.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_FALSE(overlay->content->activeSelf());
    overlay->Hide(0.5f);
    Seconds(0.6f);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(OverlaysTest, ShareLogsItsStepsAndSharesHalfASecondAfterTheImage) {
    test::LogCapture log;
    engine::Log::SetVerbose(true);
    std::vector<double> sharedAt;
    // The observer holds a reference to the local list, so it has to be replaced before the test
    // returns. That happens ahead of the first ASSERT, which could otherwise leave early with the
    // observer still in place.
    auto previous = engine::Share::SetObserver(
        [&sharedAt](const std::filesystem::path&) { sharedAt.push_back(engine::Time::time()); });
    // Stands in for the sell screen's image: the file the share step hands on.
    std::filesystem::create_directories(ShareButton::SharePath().parent_path());
    { std::ofstream(ShareButton::SharePath()) << "png"; }
    auto* button = Node("ShareButton")->AddComponent<ShareButton>();
    Frames(1);
    const double tapped = engine::Time::time();
    button->OnPointerClick();
    Seconds(1.0f);
    engine::Share::SetObserver(previous);
    engine::Log::SetVerbose(false);
    EXPECT_TRUE(log.Contains("share: make screen " + ShareButton::SharePath().string()));
    EXPECT_TRUE(log.Contains("share: screen made"));
    EXPECT_TRUE(log.Contains("share: share"));
    // Must hold before the first element is read below, and it also shows that one click shares
    // once.
    ASSERT_EQ(sharedAt.size(), 1u);
    // The small allowance covers rounding in the clock, which is summed up from frame steps.
    EXPECT_GE(sharedAt[0] - tapped, 0.5 - 1e-6);
    EXPECT_EQ(ShareButton::SharePath().filename(), "screenshot.png");
}

}  // namespace
}  // namespace facet
