#include "selling/hud_links.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "ui/draw_mode_info.h"
#include "ui/hud.h"
#include "ui/start_page.h"
#include "ui/top_panel.h"
#include "ui/upgrades_panel.h"

// The tools panel, the chapters screen and the bonus button come with the interface shell's
// own branch of work; until their headers are in the tree these calls do nothing.
#if __has_include("ui/tools_panel.h")
#include "ui/tools_panel.h"
#define FACET_HAS_TOOLS_PANEL 1
#endif
#if __has_include("ui/chapters_scene.h")
#include "ui/chapters_scene.h"
#define FACET_HAS_CHAPTERS_SCENE 1
#endif
#if __has_include("ui/shop_panel.h")
#include "ui/shop_panel.h"
#define FACET_HAS_SHOP_PANEL 1
#endif
#if __has_include("selling/bonus.h")
#include "selling/bonus.h"
#define FACET_HAS_BONUS 1
#endif

namespace facet::hud_links {
namespace {

HUD* Hud() {
    return HUD::Instance();
}

}  // namespace

void HideBonus() {
#ifdef FACET_HAS_BONUS
    if (Hud() && Hud()->bonus)
        Hud()->bonus->Hide();
#endif
}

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
#ifdef FACET_HAS_TOOLS_PANEL
    if (Hud() && Hud()->toolsPanel)
        Hud()->toolsPanel->Open();
#endif
}

void CloseTools() {
#ifdef FACET_HAS_TOOLS_PANEL
    if (Hud() && Hud()->toolsPanel)
        Hud()->toolsPanel->Close();
#endif
}

void ToggleTools() {
#ifdef FACET_HAS_TOOLS_PANEL
    if (Hud() && Hud()->toolsPanel)
        Hud()->toolsPanel->OnShowOrHide();
#endif
}

void ToggleShop() {
#ifdef FACET_HAS_SHOP_PANEL
    if (Hud() && Hud()->shopPanel)
        Hud()->shopPanel->OnShowOrHide();
#endif
}

void ShowPenUnlock([[maybe_unused]] PenDecorator* pen) {
#ifdef FACET_HAS_TOOLS_PANEL
    if (Hud() && Hud()->toolsPanel && pen)
        Hud()->toolsPanel->ShowPenUnlock(*pen);
#endif
}

void ShowPigmentUnlock([[maybe_unused]] PigmentDecorator* pigment) {
#ifdef FACET_HAS_TOOLS_PANEL
    if (Hud() && Hud()->toolsPanel && pigment)
        Hud()->toolsPanel->ShowPigmentUnlock(*pigment);
#endif
}

void ShowCompleteChapter([[maybe_unused]] PictureDef& def) {
#ifdef FACET_HAS_CHAPTERS_SCENE
    if (Hud() && Hud()->chaptersScene)
        Hud()->chaptersScene->ShowCompleteChapterAnimation(def);
#endif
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
    if (hud->IsIPnoneX)
        name += "_iphoneX";
    hud->animator->Play(name);
    hud->animator->SetSpeed(1.0f);
}

}  // namespace facet::hud_links
