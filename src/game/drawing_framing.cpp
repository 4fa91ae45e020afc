/*
 * Turns the drawn part of a picture into a camera size and position: the size first, then a centre
 * held near the picture when a floor is set, then the vertical shifts.
 */
#include "game/drawing_framing.h"

#include <algorithm>

namespace facet {

namespace {

// How far the view's centre may leave the picture's centre along one axis before the view
// reaches past the picture's edge.
float Limit(float pictureHalf, float viewHalf) {
    // Zero when the view is larger than the picture, which pins the view's centre to the
    // picture's.
    return std::max(pictureHalf - viewHalf, 0.0f);
}

}  // namespace

FramingTarget DrawingCameraTarget(const DrawingFraming& framing, const FramingInput& in) {
    const bool floored = framing.minimumSize > 0.0f;
    const float base = floored ? std::max(in.visibleMaxWidth, framing.minimumSize * in.pictureWidth)
                               : in.visibleMaxWidth;
    const float size = base * framing.margin;
    engine::Vec3 centre = in.visibleCentre;
    if (floored) {
        const engine::Vec3 away = in.visibleCentre - in.pictureCentre;
        // The size is half the view's height, so times the aspect it is half the width.
        const float lx = Limit(in.pictureWidth * 0.5f, size * in.viewAspect);
        const float ly = Limit(in.pictureHeight * 0.5f, size);
        centre = in.pictureCentre +
                 engine::Vec3{std::clamp(away.x, -lx, lx), std::clamp(away.y, -ly, ly), 0.0f};
    }
    // Base 4 with a picture 8 wide and 10 high gives 4 * 2 / 8 = 1.
    const float offset =
        in.pictureWidth != 0.0f ? base * (in.pictureHeight / 5.0f) / in.pictureWidth : 0.0f;
    FramingTarget target;
    target.size = size;
    const float lift = in.finished ? framing.finishedLift : framing.lift;
    target.position = {centre.x, centre.y - offset + lift * size, 0.0f};
    return target;
}

}  // namespace facet
