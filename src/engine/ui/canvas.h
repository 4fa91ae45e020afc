#pragma once
// The root of an interface drawn over the screen. Its rectangle is the screen measured in canvas
// units (see CanvasScaler), or the centred part of a screen wider than the scaler's widest
// aspect; its node is placed so that world coordinates below it are screen pixels (origin bottom
// left, y up). Canvases draw in ascending sortingOrder, later ones on top;
// the pointer tries them from the top down. A canvas should be a root node (or sit under nodes
// that are not moved, turned or scaled).
//
// Whether the canvas reacts to the pointer is its GraphicRaycaster's enabled flag: switch that
// off and nothing of the canvas is hit (the touches of the interface are off).

#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace facet::engine {

class World;
class Node;

class Canvas : public Component {
  public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    int sortingOrder = 0;

    // Screen pixels per canvas unit, as last fitted.
    float scaleFactor() const { return scaleFactor_; }
    // Sizes and places the canvas for a screen of this many pixels.
    void FitToScreen(Vec2 screenPixels);

    // The pointer's hit testing on this canvas (its GraphicRaycaster).
    bool touchesEnabled() const;
    void SetTouchesEnabled(bool on);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float scaleFactor_ = 1.0f;
};

class GraphicRaycaster : public Component {
  public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
};

// A root canvas node with everything a screen interface needs: rectangle, canvas, scaler
// (reference resolution, match factor) and raycaster.
Node* CreateCanvasNode(World& world, const char* name, Vec2 referenceResolution = {1080, 1920},
                       float matchWidthOrHeight = 0.0f);

}  // namespace facet::engine
