#pragma once
// Small services the interface panels share: the interface sounds, the host's usage reports,
// the game controller's delayed call and the slide-in panels' place under the top bar. Each
// does nothing when the scene lacks the object it needs.

#include <functional>
#include <string_view>

namespace facet::engine {
class Node;
}

namespace facet::ui_calls {

void PlaySound(std::string_view name);
void ReportOpenUI(std::string_view uiName, bool isOpen);
void WaitAndCall(float seconds, std::function<void()> callback);
// Puts `panel` just before its sibling "TopPanelBg" so the top bar's background covers it.
void PlaceUnderTopPanelBg(engine::Node& panel);
void SetActive(engine::Node* node, bool active);
// Sets the active flag of the child "TouchToCloseArea" of `panel`.
void SetTouchToCloseArea(engine::Node& panel, bool active);

}  // namespace facet::ui_calls
