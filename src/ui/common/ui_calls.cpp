/*
 * Reaches the host, the sibling order and the active flags of optional nodes through pointers it
 * checks first, so panels need no tests of their own.
 */
#include "ui/common/ui_calls.h"

#include <string>

#include "engine/scene/node.h"
#include "host/send_msg_android_util.h"
#include "ui/hud/hud_nodes.h"

namespace facet::ui_calls {

void ReportOpenUI(std::string_view uiName, bool isOpen) {
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance())
        host->ClickOpenUIBtn(uiName, isOpen);
}

void PlaceUnderTopPanelBg(engine::Node& panel) {
    engine::Node* parent = panel.parent();
    if (parent == nullptr)
        return;
    engine::Node* bg = parent->Find(hud_nodes::kTopPanelBg);
    if (bg == nullptr)
        return;
    // A background that is the first sibling gives -1 here, which the next line raises to 0; one
    // at index 4 gives 3.
    const int target = bg->GetSiblingIndex() - 1;
    panel.SetSiblingIndex(target < 0 ? 0 : target);
}

void SetActive(engine::Node* node, bool active) {
    if (node != nullptr)
        node->SetActive(active);
}

void SetTouchToCloseArea(engine::Node& panel, bool active) {
    SetActive(panel.Find(hud_nodes::kTouchToCloseArea), active);
}

}  // namespace facet::ui_calls
