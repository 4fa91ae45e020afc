/*
 * Forwards calls from the sell flow to panels that the HUD holds. Each function looks up the HUD
 * afresh and checks it and the panel it needs before the call, so a scene without them turns the
 * call into a no-op, with nothing reported back to the caller.
 */
#include "selling/hud_links.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "selling/bonus.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/draw_mode_info.h"
#include "ui/hud/hud.h"
#include "ui/hud/top_panel.h"
#include "ui/hud/upgrades_panel.h"
#include "ui/popups/start_page.h"
#include "ui/settings/settings_panel.h"
#include "ui/shop/shop_panel.h"
#include "ui/tools/tools_panel.h"

namespace facet::hud_links {
namespace {

HUD* Hud() {
    return HUD::Instance();
}

}  // namespace

void HideBonus() {
    if (Hud() && Hud()->bonus)
        Hud()->bonus->Hide();
}

// Reactivates just the info line and the upgrades strip. The help and chapters buttons, which the
// hide_draw_ui state also switches off, are not touched here.
void ShowDrawUI() {
    HUD* hud = Hud();
    if (!hud)
        return;
    if (hud->drawModeInfo)
        hud->drawModeInfo->node()->SetActive(true);
    if (hud->upgradesPanel)
        hud->upgradesPanel->node()->SetActive(true);
}

void OnSellNewPicture() {
    if (Hud() && Hud()->topPanel)
        Hud()->topPanel->OnSellNewPicture();
}

void OpenTools() {
    if (Hud() && Hud()->toolsPanel)
        Hud()->toolsPanel->Open();
}

void CloseTools() {
    if (Hud() && Hud()->toolsPanel)
        Hud()->toolsPanel->Close();
}

void ToggleTools() {
    if (Hud() && Hud()->toolsPanel)
        Hud()->toolsPanel->OnShowOrHide();
}

void ToggleShop() {
    if (Hud() && Hud()->shopPanel)
        Hud()->shopPanel->OnShowOrHide();
}

void CloseSlideInPanels() {
    HUD* hud = Hud();
    if (!hud)
        return;
    // The tools panel has a plain Close, so it needs no check. Settings and shop are closed
    // through their toggle, which would open a closed panel, hence the tests below.
    if (hud->toolsPanel)
        hud->toolsPanel->Close();
    if (hud->settingsPanel && hud->settingsPanel->IsOpen)
        hud->settingsPanel->OnShowOrHide();
    if (hud->shopPanel && hud->shopPanel->isOpen())
        hud->shopPanel->OnShowOrHide();
}

void ShowPenUnlock(PenDecorator* pen) {
    // The panel takes a reference, so a null pen is dropped here before it is dereferenced.
    if (Hud() && Hud()->toolsPanel && pen)
        Hud()->toolsPanel->ShowPenUnlock(*pen);
}

void ShowPigmentUnlock(PigmentDecorator* pigment) {
    if (Hud() && Hud()->toolsPanel && pigment)
        Hud()->toolsPanel->ShowPigmentUnlock(*pigment);
}

void ShowCompleteChapter(PictureDef& def) {
    if (Hud() && Hud()->chaptersScene)
        Hud()->chaptersScene->ShowCompleteChapterAnimation(def);
}

void ShowStartPage() {
    if (Hud() && Hud()->startPage)
        Hud()->startPage->node()->SetActive(true);
}

void DisableTouches() {
    if (Hud())
        Hud()->DisableTouches();
}

void EnableTouches() {
    if (Hud())
        Hud()->EnableTouches();
}

void SetIconCameraActive(bool active) {
    if (Hud() && Hud()->PicturesIconCamera)
        Hud()->PicturesIconCamera->node()->SetActive(active);
}

void PlayHudState(const char* state) {
    HUD* hud = Hud();
    if (!hud || !hud->animator)
        return;
    std::string name(state);
    // On these screens "hide_draw_ui" becomes "hide_draw_ui_iphoneX", so each state played through
    // here needs both variants on the animator.
    if (hud->IsIPnoneX)
        name += "_iphoneX";
    hud->animator->Play(name);
    // Sets the speed again on each play, so a value left over from earlier use does not carry
    // over.
    hud->animator->SetSpeed(1.0f);
}

}  // namespace facet::hud_links
