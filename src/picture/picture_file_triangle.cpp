/*
 * Measures a stored triangle by rebuilding its box from the vertices and timing the strokes that
 * would fill it. The short estimate lends the longer one a temporary stroke list.
 */
#include "picture/picture_file_triangle.h"

#include <algorithm>
#include <cmath>

#include "picture/triangle.h"

namespace facet {

void PictureFileTriangle::calcBB() {
    const engine::Vec3 center{(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, 0.0f};
    const float width =
        std::max({std::fabs(a.x - b.x), std::fabs(a.x - c.x), std::fabs(b.x - c.x)});
    const float height =
        std::max({std::fabs(a.y - b.y), std::fabs(a.y - c.y), std::fabs(b.y - c.y)});
    bb = engine::Bounds(center, engine::Vec3{width, height, 1.0f});
}

float PictureFileTriangle::EstimateDrawTime(float penWidth, float penSpeed) const {
    std::vector<PenLine> scratch;
    return EstimateDrawTime(penWidth, penSpeed, scratch);
}

float PictureFileTriangle::EstimateDrawTime(float penWidth, float penSpeed,
                                            std::vector<PenLine>& scratch) const {
    // GetFillLines appends, so strokes left from the previous triangle would be timed again
    // without this.
    scratch.clear();
    Triangle::GetFillLines(scratch, a.toVector2(), b.toVector2(), c.toVector2(), penWidth);
    return Triangle::EstimateStrokesTime(scratch, penSpeed);
}

void PictureFileTriangle::Scale(float scale) {
    for (facet::Vec2* v : {&a, &b, &c}) {
        v->x *= scale;
        v->y *= scale;
    }
    // The box is derived from the vertices, so it has to follow every change to them.
    calcBB();
}

}  // namespace facet
