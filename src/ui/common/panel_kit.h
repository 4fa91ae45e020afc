#pragma once
// Pieces the slide-in panels and their main-screen buttons share: a panel root that slides in
// from off screen with its full-screen "TouchToCloseArea", and a toggle button with a closed
// and an open look.

#include <functional>
#include <string>

#include "ui/common/ui_kit.h"

namespace facet::engine {
class Animator;
class Node;
}  // namespace facet::engine

namespace facet::scene::panel_kit {

struct SlidePanel {
    engine::Node* root = nullptr;  // carries the animator and the panel's component
    engine::Node* body = nullptr;  // the visible plate the content goes on
};

// A panel under ctx.panelsLayer at `place`, sliding by `hiddenOffset` with the states
// `showState` / `hideState`, resting hidden until first shown. `onClose` runs on a tap outside.
SlidePanel MakeSlidePanel(BuildContext& ctx, std::string name, const ui::Place& place,
                          const std::string& showState, const std::string& hideState,
                          engine::Vec2 hiddenOffset, std::function<void()> onClose);

struct ToggleButton {
    engine::Node* button = nullptr;
    engine::Node* icon = nullptr;        // shown while the panel is closed
    engine::Node* iconOpened = nullptr;  // shown while it is open
};

ToggleButton MakeToggleButton(BuildContext& ctx, engine::Node* parent, std::string name,
                              const ui::Place& place, std::string_view art,
                              std::function<void()> onClick);

// A plate button with a caption.
engine::Node* TextButton(BuildContext& ctx, engine::Node* parent, std::string name,
                         const ui::Place& place, std::string_view plate, std::string_view caption,
                         int size, std::function<void()> onClick);

}  // namespace facet::scene::panel_kit
