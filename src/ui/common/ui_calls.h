#pragma once
// Small helpers the interface panels share: the host's usage reports, the slide-in panels'
// place under the top bar and switching optional nodes. Each does nothing when the scene lacks
// the object it needs. Sounds and delayed calls are the scene's services (game/scene_services.h).

#include <string_view>

namespace facet::engine {
class Node;
}

namespace facet::ui_calls {

void ReportOpenUI(std::string_view uiName, bool isOpen);
// Puts `panel` just before its sibling "TopPanelBg" so the top bar's background covers it.
void PlaceUnderTopPanelBg(engine::Node& panel);
void SetActive(engine::Node* node, bool active);
// Sets the active flag of the child "TouchToCloseArea" of `panel`.
void SetTouchToCloseArea(engine::Node& panel, bool active);

}  // namespace facet::ui_calls
