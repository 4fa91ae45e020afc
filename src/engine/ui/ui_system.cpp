#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace facet::engine {

UiSystem::UiSystem(World& world) : world_(world) {
    hookId_ = world_.AddHook(FramePhase::Input, [this] { ProcessPointer(); });
}

UiSystem::~UiSystem() {
    world_.RemoveHook(hookId_);
}

void UiSystem::Register(Canvas* canvas) {
    if (std::find(registered_.begin(), registered_.end(), canvas) == registered_.end())
        registered_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(registered_, canvas);
    std::erase(ordered_, canvas);
}

std::span<Canvas* const> UiSystem::canvases() {
    ordered_.assign(registered_.begin(), registered_.end());
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return ordered_;
}

Vec2 UiSystem::screenSize() const {
    return {static_cast<float>(Graphics::screenWidth()),
            static_cast<float>(Graphics::screenHeight())};
}

void UiSystem::RefreshLayout() {
    plan_.Run(canvases(), screenSize());
}

bool UiSystem::RaycastNode(Node& node, const UiClip& parentClip, uint32_t parentKinds, Vec2 screen,
                           Graphic*& hit) {
    if (!node.activeSelf() || node.isDestroyed())
        return false;
    // A touch frame asks this of every node of the interface: the node's roles are read once,
    // and only the lookups for roles it has are made.
    const uint32_t kinds = UiKindsOfNode(node);
    if ((kinds & ui_kind::kCanvasGroup) != 0)
        if (const auto* group = FindUiComponent<CanvasGroup>(node, ui_kind::kCanvasGroup);
            group && group->enabled() && !group->blocksRaycasts)
            return false;
    const UiClip clip = ClipFor(node, parentClip, kinds, parentKinds);
    if (clip.empty || !clip.Contains(screen))
        return false;
    // Later in drawing order is on top: the children after the node, the later ones after the
    // earlier. Looked at from the top down, the first graphic under the point is the one hit.
    for (size_t i = node.childCount(); i-- > 0;)
        if (RaycastNode(*node.GetChild(i), clip, kinds, screen, hit))
            return true;
    if ((kinds & ui_kind::kGraphic) == 0)
        return false;
    for (size_t i = node.componentCount(); i-- > 0;) {
        Component* c = node.GetComponentAt(i);
        if ((UiKindsOf(*c) & ui_kind::kGraphic) == 0)
            continue;
        auto* g = static_cast<Graphic*>(c);
        if (!g->enabled() || g->isDestroyed() || !g->raycastTarget)
            continue;
        const RectTransform* rt = g->rectTransform();
        if (rt != nullptr && rt->ContainsScreenPoint(screen)) {
            hit = g;
            return true;
        }
    }
    return false;
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    const auto order = canvases();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled() || !canvas->touchesEnabled() || canvas->node() == nullptr)
            continue;
        Graphic* hit = nullptr;
        Node& root = *canvas->node();
        const uint32_t above = root.parent() != nullptr ? UiKindsOfNode(*root.parent()) : 0;
        if (RaycastNode(root, UiClip{}, above, screen, hit))
            return hit;
    }
    return nullptr;
}

void UiSystem::ProcessPointer() {
    PointerFrame frame;
    frame.position = Input::mousePosition();
    frame.delta = Input::mouseDelta();
    frame.pressed = Input::GetMouseButtonDown(0);
    frame.released = Input::GetMouseButtonUp(0);
    frame.scroll = Input::mouseScrollDelta();
    // A finger is only over the screen while it touches it; a mouse always is.
    const bool touch = Input::touchCount() > 0;
    frame.present = !touch || Input::GetMouseButton(0) || frame.pressed;
    const bool touching =
        frame.pressed || frame.released || pointer_.pressing() || frame.scroll != 0.0f;
    // Nothing drawn, nothing hovered: a pointer that only rests over the screen would change no
    // more than a button's tint, so an undrawn frame without a touch skips the search for what
    // lies under the pointer, and the layout too when nobody reads it before the next look.
    const bool idle = !world_.drawing() && !touching;
    if (idle && !idleLayout_)
        return;
    RefreshLayout();
    if (idle)
        return;
    const bool needed = frame.present || touching;
    Graphic* hit = needed ? Raycast(frame.position) : nullptr;
    pointer_.Process(world_, frame, hit != nullptr ? hit->node() : nullptr);
}

void ConnectInterfaceToRenderer(World& world) {
    UiSystem& ui = world.Service<UiSystem>();
    world.Service<RenderSystem>().SetInterfaceSource([&ui] { return &ui.BuildDrawList(); });
}

const UiDrawList& UiSystem::BuildDrawList() {
    RefreshLayout();
    builder_.Build(canvases(), screenSize(), list_);
    return list_;
}

}  // namespace facet::engine
