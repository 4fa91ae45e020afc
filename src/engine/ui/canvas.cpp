/*
 * Fits a canvas to the screen and registers it with the world's UiSystem while it is enabled.
 * FitToScreen picks the pixels the layout covers, gets the pixels per canvas unit from ScaleFor,
 * then writes size, position and scale to the node.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/aspect_fit.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace facet::engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // For a 2160x1920 screen and a 1080x1920 reference the logs are 1 and 0. Match 0 gives scale
    // 2, match 1 gives 1, and match 0.5 gives about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::FitToScreen(Vec2 screenPixels) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const bool scaled = scaler != nullptr && scaler->enabled();
    // The canvas covers the part of the screen its layout uses, always centred on the screen.
    const Vec2 layoutPixels =
        scaled ? AspectFit(screenPixels, scaler->widestAspect).size() : screenPixels;
    // Stored before the early return, so scaleFactor() is current even when there is no rectangle
    // to size.
    scaleFactor_ = scaled ? scaler->ScaleFor(layoutPixels) : 1.0f;
    Node* n = node();
    RectTransform* rt = GetComponent<RectTransform>();
    if (n == nullptr || rt == nullptr)
        return;
    // With a 1080x1920 reference, a 2160x3840 screen gives scale 2 and a size of 1080x1920 units.
    // Each setter below runs only when its value differs, so refitting to an unchanged screen
    // writes nothing.
    const Vec2 size = layoutPixels / scaleFactor_;
    if (!(rt->anchorMin() == Vec2{}) || !(rt->anchorMax() == Vec2{}))
        rt->SetAnchors({}, {});
    if (!(rt->pivot() == Vec2{0.5f, 0.5f}))
        rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size))
        rt->SetSizeDelta(size);
    // Half of the whole screen, not of layoutPixels; with the pivot in the middle, this centres a
    // canvas narrower than the screen.
    const Vec3 position{screenPixels.x * 0.5f, screenPixels.y * 0.5f, 0.0f};
    if (!(n->localPosition() == position))
        n->SetLocalPosition(position);
    const Vec3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
    if (!(n->localScale() == scale))
        n->SetLocalScale(scale);
}

bool Canvas::touchesEnabled() const {
    const GraphicRaycaster* r = GetComponent<GraphicRaycaster>();
    return r != nullptr && r->enabled();
}

// Without a GraphicRaycaster this does nothing, and touchesEnabled() stays false.
void Canvas::SetTouchesEnabled(bool on) {
    if (GraphicRaycaster* r = GetComponent<GraphicRaycaster>())
        r->SetEnabled(on);
}

void Canvas::OnEnable() {
    world().Service<UiSystem>().Register(this);
}

void Canvas::OnDisable() {
    world().Service<UiSystem>().Unregister(this);
}

Node* CreateCanvasNode(World& world, const char* name, Vec2 referenceResolution,
                       float matchWidthOrHeight) {
    Node* n = world.CreateNode(name);
    n->AddComponent<RectTransform>();
    auto* scaler = n->AddComponent<CanvasScaler>();
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    n->AddComponent<Canvas>();
    n->AddComponent<GraphicRaycaster>();
    return n;
}

}  // namespace facet::engine
