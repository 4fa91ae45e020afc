#pragma once
// The interface of one world: its canvases, the layout pass, pointer hit testing and event
// delivery, and the frame's draw list. Made on first use (World::Service<UiSystem>(), which a
// canvas does when it is enabled). Each frame, in the world's Input phase, it lays the canvases
// out for the screen (Graphics' screen size), finds what is under the pointer and delivers the
// pointer events; the renderer asks for the draw list with BuildDrawList() when it draws.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_plan.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_draw_builder.h"

namespace facet::engine {

class Canvas;
class Graphic;

class UiSystem : public WorldService {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled canvases in drawing order (ascending sortingOrder, then registration order).
    std::span<Canvas* const> canvases();

    // Screen pixels the canvases fit (Graphics' screen size).
    Vec2 screenSize() const;

    // Fits canvases to the screen, brings every rectangle up to date and runs the layout
    // groups and size fitters, top down.
    void RefreshLayout();
    // The topmost graphic that catches the pointer at a screen point, trying canvases from the
    // top; null when there is none or the touches of its canvas are off.
    Graphic* Raycast(Vec2 screen);
    // Reads this frame's pointer from Input and delivers the events (the Input-phase hook).
    void ProcessPointer();
    // Lays out and fills the frame's draw list.
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return list_; }

    PointerDispatcher& pointer() { return pointer_; }

    // Whether an undrawn frame without a touch still lays the interface out (on by default,
    // for code that reads rectangles straight after a frame). A headless player that brings the
    // layout up to date whenever it looks at the screen turns it off.
    void SetIdleLayout(bool on) { idleLayout_ = on; }

  private:
    // True once `hit` is found in the node's subtree.
    bool RaycastNode(Node& node, const UiClip& clip, uint32_t parentKinds, Vec2 screen,
                     Graphic*& hit);

    World& world_;
    int hookId_ = 0;
    std::vector<Canvas*> registered_;
    std::vector<Canvas*> ordered_;
    LayoutPlan plan_;
    PointerDispatcher pointer_;
    UiDrawBuilder builder_;
    UiDrawList list_;
    bool idleLayout_ = true;
};

// Has the world's renderer draw this world's interface on top of each frame.
void ConnectInterfaceToRenderer(World& world);

}  // namespace facet::engine
