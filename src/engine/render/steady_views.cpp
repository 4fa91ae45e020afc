#include "engine/render/steady_views.h"

#include <algorithm>
#include <cmath>

namespace facet::engine {

float SteadyViews::LargestShift(const Mat4& drawn, const Mat4& exact, PixelRect viewport) {
    // Clip space of `exact` to clip space of `drawn`: the identity when they agree. Both maps
    // are affine, so the largest shift over the view volume is at one of its corners.
    const Mat4 toDrawn = drawn * exact.Inverse();
    const float halfWidth = 0.5f * static_cast<float>(viewport.width);
    const float halfHeight = 0.5f * static_cast<float>(viewport.height);
    float largest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 clip{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                        corner & 4 ? 1.0f : -1.0f};
        const Vec3 shown = toDrawn.MultiplyPoint(clip);
        const float dx = std::fabs(shown.x - clip.x) * halfWidth;
        const float dy = std::fabs(shown.y - clip.y) * halfHeight;
        // A matrix that cannot be inverted (a camera of no size) shows nothing alike.
        if (!std::isfinite(dx) || !std::isfinite(dy))
            return INFINITY;
        largest = std::max({largest, dx, dy});
    }
    return largest;
}

Mat4 SteadyViews::For(uint64_t key, const RenderTexture* target, PixelRect viewport,
                      const Mat4& exact) {
    if (key == 0)
        return exact;
    auto it = std::find_if(views_.begin(), views_.end(), [&](const View& v) {
        return v.key == key && v.target == target && v.viewport == viewport;
    });
    if (it == views_.end()) {
        views_.push_back({key, target, viewport, exact, true});
        return exact;
    }
    it->usedThisFrame = true;
    if (it->drawn.m != exact.m && !(LargestShift(it->drawn, exact, viewport) < kPixels))
        it->drawn = exact;
    return it->drawn;
}

void SteadyViews::EndFrame() {
    std::erase_if(views_, [](const View& v) { return !v.usedThisFrame; });
    for (View& v : views_)
        v.usedThisFrame = false;
}

}  // namespace facet::engine
