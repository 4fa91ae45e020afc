/*
 * Slides the settings in and out and writes the sound and vibration choices to UserProgress.
 * Opening, closing and the chapters shortcut all go through OnShowOrHide, which flips IsOpen and
 * then brings the icons, touch area and switches into line. The switch handlers change the stored
 * flag first and then call ShowSwitches, which picks the looks from it.
 */
#include "ui/settings/settings_panel.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/device/vibration.h"
#include "engine/scene/node.h"
#include "game/scene_services.h"
#include "progress/user_progress.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/common/ui_calls.h"
#include "ui/hud/hud.h"

namespace facet {

using ui_calls::SetActive;

void SettingsPanel::ShowSwitches() {
    const UserProgress& progress = UserProgress::Instance();
    SetActive(soundOn, progress.SoundOff());
    SetActive(soundOff, !progress.SoundOff());
    SetActive(vibroOn, progress.VibroOff());
    SetActive(vibroOff, !progress.VibroOff());
}

void SettingsPanel::OnShowOrHide() {
    // Chosen before IsOpen flips: a closed panel plays "settings_show", and everything after the
    // flip uses the new state.
    if (auto* anim = GetComponent<engine::Animator>())
        anim->Play(IsOpen ? "settings_hide" : "settings_show");
    IsOpen = !IsOpen;
    SetActive(icon, !IsOpen);
    SetActive(iconOpened, IsOpen);
    if (IsOpen)
        ui_calls::PlaceUnderTopPanelBg(*node());
    ui_calls::SetTouchToCloseArea(*node(), IsOpen);
    ShowSwitches();
    SceneServices::Current().PlaySound("menu");
}

void SettingsPanel::OnOpenClick() {
    OnShowOrHide();
    ui_calls::ReportOpenUI("SettingPanel", true);
}

void SettingsPanel::OnCloseClick() {
    OnShowOrHide();
    ui_calls::ReportOpenUI("SettingPanel", false);
}

void SettingsPanel::OnSoundTap() {
    UserProgress& progress = UserProgress::Instance();
    progress.SoundOff(!progress.SoundOff());
    // The pause is flipped, not set from SoundOff, so the two must agree before the tap to agree
    // after it.
    engine::Audio::SetPaused(!engine::Audio::IsPaused());
    ShowSwitches();
    SceneServices::Current().PlaySound("back");
}

void SettingsPanel::OnVibroTap() {
    UserProgress& progress = UserProgress::Instance();
    progress.VibroOff(!progress.VibroOff());
    ShowSwitches();
    SceneServices::Current().PlaySound("back");
    // Reads the new value, so the buzz comes only when vibration was just turned on.
    if (!progress.VibroOff())
        engine::Vibration::Vibrate();
}

void SettingsPanel::OnChaptersTap() {
    if (HUD* hud = HUD::Instance(); hud != nullptr && hud->chaptersScene != nullptr)
        hud->chaptersScene->Show();
    OnShowOrHide();
    SceneServices::Current().PlaySound("back");
}

void SettingsPanel::OnRestoreTap() {
    SceneServices::Current().PlaySound("back");
}

}  // namespace facet
