/*
 * Opens and closes the tools panel and switches between its two tabs. Open and Close change the
 * state, animation, icons and sound, while OnShowOrHide picks one of them by _isOpen and reports
 * it; both button handlers go through it. OpenPens and OpenPigments show one tab, hide the other
 * and store the choice in currentTab, which Open refreshes.
 */
#include "ui/tools/tools_panel.h"

#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "game/scene_services.h"
#include "progress/analytics_progress.h"
#include "ui/common/ui_calls.h"
#include "ui/tools/pens_tab.h"
#include "ui/tools/pigments_tab.h"

namespace facet {

using ui_calls::SetActive;

engine::Animator* ToolsPanel::Anim() const {
    return GetComponent<engine::Animator>();
}

void ToolsPanel::Start() {
    // Selects the pens tab at the start without reporting it as opened.
    OpenPens(false);
}

void ToolsPanel::Open() {
    // A repeated call changes nothing, so the animation and sound do not start over.
    if (_isOpen)
        return;
    _isOpen = true;
    if (engine::Animator* anim = Anim())
        anim->Play("tools_show");
    SetActive(icon, false);
    SetActive(iconOpened, true);
    ui_calls::SetTouchToCloseArea(*node(), true);
    // Re-activating the tab makes it refresh its icons and texts.
    if (currentTab != nullptr) {
        currentTab->SetActive(false);
        currentTab->SetActive(true);
    }
    ui_calls::PlaceUnderTopPanelBg(*node());
    SceneServices::Current().PlaySound("menu");
}

void ToolsPanel::Close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    if (engine::Animator* anim = Anim())
        anim->Play("tools_hide");
    SetActive(icon, true);
    SetActive(iconOpened, false);
    ui_calls::SetTouchToCloseArea(*node(), false);
    SceneServices::Current().PlaySound("menu");
}

void ToolsPanel::OnShowOrHide() {
    if (_isOpen) {
        Close();
        ui_calls::ReportOpenUI("BrushPanel", false);
    } else {
        Open();
        ui_calls::ReportOpenUI("BrushPanel", true);
    }
}

void ToolsPanel::OnOpenClick() {
    OnShowOrHide();
    // Counts each tap on the toggle button, whether it opens or closes the panel; OnCloseClick
    // does not count.
    AnalyticsProgress& counters = AnalyticsProgress::Instance();
    counters.AddToItemsButtonUseNumber(1);
}

void ToolsPanel::OnCloseClick() {
    OnShowOrHide();
}

// Reads the tabs' active flags, so it must run after they are switched. A missing tab counts as
// closed.
void ToolsPanel::SetTabLooks() {
    const bool pensShown = pens != nullptr && pens->node()->activeSelf();
    const bool pigmentsShown = pigments != nullptr && pigments->node()->activeSelf();
    SetActive(pensButtonOpened, pensShown);
    SetActive(pensButtonClosed, !pensShown);
    SetActive(pigmentsButtonOpened, pigmentsShown);
    SetActive(pigmentsButtonClosed, !pigmentsShown);
}

void ToolsPanel::OpenPens(bool isAds) {
    if (pens != nullptr)
        pens->node()->SetActive(true);
    if (pigments != nullptr)
        pigments->node()->SetActive(false);
    SetTabLooks();
    currentTab = pens != nullptr ? pens->node() : nullptr;
    // isAds affects nothing but this report.
    if (isAds)
        ui_calls::ReportOpenUI("PensPanel", true);
}

void ToolsPanel::OpenPigments() {
    if (pigments != nullptr)
        pigments->node()->SetActive(true);
    if (pens != nullptr)
        pens->node()->SetActive(false);
    SetTabLooks();
    currentTab = pigments != nullptr ? pigments->node() : nullptr;
    ui_calls::ReportOpenUI("PigmentsPanel", true);
}

void ToolsPanel::ShowPenUnlock(PenDecorator* pen) {
    // The tab comes first: activating it can run PensTab::OnEnable, which jumps to the current
    // pen's page and would undo the jump to the unlocked pen.
    OpenPens(false);
    if (pens != nullptr && pen != nullptr)
        pens->ShowPenUnlock(*pen);
}

void ToolsPanel::ShowPigmentUnlock(PigmentDecorator* pigment) {
    // Same order here, since PigmentsTab::OnEnable hides the unlock effect. A null pigment still
    // opens the tab but shows no effect.
    OpenPigments();
    if (pigments != nullptr)
        pigments->ShowPigmentUnlock(pigment);
}

}  // namespace facet
