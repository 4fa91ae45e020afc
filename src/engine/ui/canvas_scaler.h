#pragma once
// How a canvas's units relate to screen pixels. Scaled with the screen size, a layout made for
// the reference resolution fits any screen: the scale follows the screen's width, its height, or
// a blend of the two (matchWidthOrHeight 0 = width, 1 = height, blended on a log scale so that
// halving one side and doubling the other cancel out at 0.5).

#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace facet::engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // constant pixel size mode
    // The widest the canvas gets, width / height (0: as wide as the screen). On a wider screen
    // the canvas keeps this shape at the screen's full height, centred (see aspect_fit.h).
    float widestAspect = 0.0f;

    // Screen pixels per canvas unit on a screen of this many pixels.
    float ScaleFor(Vec2 screen) const;
};

}  // namespace facet::engine
