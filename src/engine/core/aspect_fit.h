#pragma once
// The part of a screen that a layout made for narrow (portrait) screens uses: the whole screen
// when it is no wider than `widestAspect` (width / height), otherwise a band of the screen's
// full height and that aspect, centred, with the sides left to a background. A window in
// landscape or a browser on a wide monitor shows the same layout as a phone, side bars added.

#include "engine/core/rect.h"
#include "engine/core/vec2.h"

namespace facet::engine {

// In the screen's own units (pixels, origin bottom left). `widestAspect` 0 or less: no limit.
constexpr Rect AspectFit(Vec2 screen, float widestAspect) {
    if (widestAspect <= 0.0f || screen.y <= 0.0f || screen.x <= screen.y * widestAspect)
        return {0.0f, 0.0f, screen.x, screen.y};
    const float width = screen.y * widestAspect;
    return {(screen.x - width) * 0.5f, 0.0f, width, screen.y};
}

}  // namespace facet::engine
