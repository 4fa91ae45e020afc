/*
 * Drives the settings panel through its tap handlers and compares three things after each tap: the
 * stored flags, the engine's audio and vibration state, and which switch nodes are active. The
 * fixture builds the panel from bare nodes, fills its public fields by hand and registers it with
 * the HUD. A test sets the stored flag first, then opens the panel and taps, because opening is
 * what brings the switches in line with the flag.
 */
#include "ui/settings/settings_panel.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/device/vibration.h"
#include "ui/chapters/chapters_scene.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

class SettingsPanelTest : public test::UiWorldTest {
  protected:
    SettingsPanelTest() {
        engine::Node* root = Node("SettingsPanel");
        auto* animator = root->AddComponent<engine::Animator>();
        // Empty clips are enough: the panel finds its states by name and nothing has to move.
        for (const char* state : {"settings_rest", "settings_show", "settings_hide"})
            animator->AddState(state, std::make_shared<engine::AnimationClip>());
        Node("TouchToCloseArea", root)->SetActive(false);
        settings_ = root->AddComponent<SettingsPanel>();
        settings_->soundOn = Node("SoundOn");
        settings_->soundOff = Node("SoundOff");
        settings_->vibroOn = Node("VibroOn");
        settings_->vibroOff = Node("VibroOff");
        hud().Register(hud().settingsPanel, settings_);
        // The pause flag and the pulse count belong to the engine, not to this fixture, so they
        // are put in a known state here, and the destructor lifts the pause again for the tests
        // that follow.
        engine::Audio::SetPaused(false);
        engine::Vibration::ResetCount();
    }
    ~SettingsPanelTest() override { engine::Audio::SetPaused(false); }
    SettingsPanel& settings() { return *settings_; }

  private:
    SettingsPanel* settings_ = nullptr;
};

TEST_F(SettingsPanelTest, OpeningShowsTheStoredSoundStateAndTheSwitchTurnsSoundOn) {
    UserProgress::Instance().SoundOff(true);
    engine::Audio::SetPaused(true);  // as the game controller leaves it at start
    settings().OnOpenClick();
    ASSERT_TRUE(settings().IsOpen);
    // The node on show names what a tap will do, not the present state: with sound stored as off,
    // soundOn is active, and after the tap soundOff is.
    EXPECT_TRUE(settings().soundOn->activeSelf());
    EXPECT_FALSE(settings().soundOff->activeSelf());
    settings().OnSoundTap();
    EXPECT_FALSE(UserProgress::Instance().SoundOff());
    EXPECT_FALSE(engine::Audio::IsPaused());
    EXPECT_FALSE(settings().soundOn->activeSelf());
    EXPECT_TRUE(settings().soundOff->activeSelf());
}

TEST_F(SettingsPanelTest, VibrationPulsesOnlyWhenSwitchedOn) {
    UserProgress::Instance().VibroOff(true);
    settings().OnShowOrHide();
    settings().OnVibroTap();
    EXPECT_FALSE(UserProgress::Instance().VibroOff());
    EXPECT_EQ(engine::Vibration::PulseCount(), 1);
    EXPECT_TRUE(settings().vibroOff->activeSelf());
    settings().OnVibroTap();
    EXPECT_TRUE(UserProgress::Instance().VibroOff());
    // Still 1 after the second tap: switching vibration on pulses once as a sample, switching it
    // off adds none.
    EXPECT_EQ(engine::Vibration::PulseCount(), 1);
    EXPECT_TRUE(settings().vibroOn->activeSelf());
}

TEST_F(SettingsPanelTest, TheChaptersShortcutOpensTheChaptersAndClosesSettings) {
    engine::Node* screenNode = Node("ChaptersScene");
    auto* screen = screenNode->AddComponent<ChaptersScene>();
    // Starts hidden, so finding it active later proves that the shortcut opened it.
    screenNode->SetActive(false);
    hud().Register(hud().chaptersScene, screen);
    settings().OnShowOrHide();
    settings().OnChaptersTap();
    EXPECT_TRUE(screenNode->activeSelf());
    EXPECT_FALSE(settings().IsOpen);
    EXPECT_FALSE(settings().node()->Find("TouchToCloseArea")->activeSelf());
}

}  // namespace
}  // namespace facet
