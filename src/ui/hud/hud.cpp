/*
 * Keeps the table that maps panel objects to their nodes, fits the layout to the screen and
 * answers the help and chapters buttons. Awake publishes the instance and shifts the layout on a
 * tall screen. Start then prepares the chapters, shows the upgrades strip and hides the tutorial
 * overlays, and OnDestroy withdraws the instance. NodeOf and IsUp read the table that Register
 * fills, so the strip has to be registered before Start for its node to be found there.
 */
#include "ui/hud/hud.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/scene_services.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "ui/common/sound_manager.h"

namespace facet {

using engine::Vec2;

HUD* HUD::instance_ = nullptr;

namespace {

constexpr Vec2 kTallShift{0.0f, 70.0f};

// The shift is added to the present position, so a node passed twice with kTallShift ends up 140
// units higher in y, not 70. A null node, or one without a RectTransform, is skipped.
void Shift(engine::Node* node, Vec2 by) {
    if (!node)
        return;
    if (auto* rect = node->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition() + by);
}

void ReportOpenUI(std::string_view name, bool open) {
    if (SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance())
        sender->ClickOpenUIBtn(name, open);
}

}  // namespace

// The ratio is a float division: 1080 x 1920 gives about 1.78 and is not tall, 1080 x 2340 gives
// about 2.17 and is. A width of zero or less is answered before the division.
bool HUD::IsTallScreen(int width, int height) {
    if (width <= 0)
        return false;
    return static_cast<float>(height) / static_cast<float>(width) > kTallScreenRatio;
}

void HUD::Awake() {
    PlayScreen::Awake();
    instance_ = this;
    animator = GetComponent<engine::Animator>();
    IsIPnoneX = IsTallScreen(engine::Graphics::screenWidth(), engine::Graphics::screenHeight());
    if (auto* scaler = GetComponent<engine::CanvasScaler>())
        scaler->matchWidthOrHeight = IsIPnoneX ? 0.0f : 1.0f;
    if (IsIPnoneX)
        ApplyTallScreenLayout();
}

void HUD::ApplyTallScreenLayout() {
    // The coins block of the sell screen is in the list twice, so it moves twice as far.
    for (engine::Node* moved :
         {topPanelNode, helpButton, chaptersButton, sellCoinsAndCrystals, sellCoinsAndCrystals})
        Shift(moved, kTallShift);
    Shift(sellPictureRoot, -kTallShift);
    Shift(tapToPlay, -kTallShift);
}

void HUD::Start() {
    SceneServices::Current().ChaptersInit();
    if (engine::Node* upgrades = NodeOf(upgradesPanel))
        upgrades->SetActive(true);
    for (engine::Node* overlay : {tapToSpeedupTutorial, upgradeTutorial, swipeToRotateTutorial})
        if (overlay)
            overlay->SetActive(false);
    if (tutorialCompleted)
        tutorialCompleted->node()->SetActive(false);
}

void HUD::OnDestroy() {
    PlayScreen::OnDestroy();
    // The test keeps a HUD that is destroyed late from clearing the pointer of another one whose
    // Awake has already run.
    if (instance_ == this)
        instance_ = nullptr;
}

// The component's address serves purely as a key and is never dereferenced, which is why an
// incomplete panel class is enough for a lookup. Registering the same object again replaces its
// node instead of adding a second entry.
void HUD::RememberNode(const void* component, engine::Node* node) {
    if (!component)
        return;
    for (auto& entry : panelNodes_)
        if (entry.first == component) {
            entry.second = node;
            return;
        }
    panelNodes_.emplace_back(component, node);
}

engine::Node* HUD::NodeOf(const void* component) const {
    if (!component)
        return nullptr;
    for (const auto& entry : panelNodes_)
        if (entry.first == component)
            return entry.second;
    return nullptr;
}

bool HUD::IsUp(const void* component) const {
    return IsUp(NodeOf(component));
}

void HUD::DisableTouches() {
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->SetTouchesEnabled(false);
}

void HUD::EnableTouches() {
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->SetTouchesEnabled(true);
}

// Without a Canvas on this node the two switches above do nothing and this reports false.
bool HUD::TouchesEnabled() const {
    auto* canvas = GetComponent<engine::Canvas>();
    return canvas && canvas->touchesEnabled();
}

void HUD::OnHelpButtonClick() {
    if (!help)
        return;
    // The button is a toggle: a press while the help is open closes it, without the sound that
    // opening plays.
    if (help->activeSelf()) {
        help->SetActive(false);
        ReportOpenUI("OpenHelpPanel", false);
        return;
    }
    help->SetActive(true);
    SoundManager::PlaySound(SoundManager::Sounds::Back);
    ReportOpenUI("OpenHelpPanel", true);
}

void HUD::OnHelpPanelClick() {
    if (help)
        help->SetActive(false);
    ReportOpenUI("OpenHelpPanel", false);
}

void HUD::OnChaptersButtonClick() {
    SceneServices::Current().ChaptersShow();
    SoundManager::PlaySound(SoundManager::Sounds::Back);
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    analytics.AddToChapterButtonUseNumber(1);
    ReportOpenUI("OpenChaptersPanel", true);
}

}  // namespace facet
