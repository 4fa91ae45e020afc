#include "picture/picture_file.h"

#include <cmath>

#include "engine/core/log.h"
#include "picture/stroke_frame_table.h"
#include "picture/triangle.h"
#include "picture/utils_geometry.h"

namespace facet {

namespace {

// Both the distance along the edge and the distance off its line are below this.
constexpr float kSharedEdgeTolerance = 1.0f;
constexpr float kFitWindowSeconds = 5.0f;
constexpr int kMaxFitRescales = 5;

}  // namespace

bool PictureFile::checkSideWithSide(facet::Vec2 curV1, facet::Vec2 curV2, facet::Vec2 prevV1,
                                    facet::Vec2 prevV2) {
    const engine::Vec2 c1 = curV1.toVector2();
    const engine::Vec2 c2 = curV2.toVector2();
    const engine::Vec2 p1 = prevV1.toVector2();
    const engine::Vec2 p2 = prevV2.toVector2();
    return (Utils::distanceBetweePointAndSegment(p1, p2, c1) < kSharedEdgeTolerance &&
            Utils::distanceBetweePointAndInfinityLine(p1, p2, c2) < kSharedEdgeTolerance) ||
           (Utils::distanceBetweePointAndSegment(p1, p2, c2) < kSharedEdgeTolerance &&
            Utils::distanceBetweePointAndInfinityLine(p1, p2, c1) < kSharedEdgeTolerance);
}

float PictureFile::EstimateDrawTime(float pens, float penWidth, float penSpeed) const {
    // The same sum as each triangle's stepped EstimateDrawTime, counted from one table of frames.
    StrokeFrameTable frames(penSpeed);
    float total = 0.0f;
    for (const PictureFileTriangle& t : triangles)
        total += Triangle::EstimateFillSeconds(frames, t.a.toVector2(), t.b.toVector2(),
                                               t.c.toVector2(), penWidth);
    const float estimate = total / pens;
    engine::Log::Info("estimate draw time = {} {}x{}", estimate, Width, Height);
    return estimate;
}

void PictureFile::Scale(float scale) {
    for (PictureFileTriangle& t : triangles)
        t.Scale(scale);
    Width *= scale;
    Height *= scale;
}

float PictureFile::ScaleToFitTime(float fitToTime, float pens, float penWidth, float penSpeed) {
    float estimate = EstimateDrawTime(pens, penWidth, penSpeed);
    for (int i = 0; i < kMaxFitRescales && !(std::fabs(estimate - fitToTime) < kFitWindowSeconds);
         ++i) {
        // An estimate of 0 (nothing to draw) would ask for an infinite factor, a target of 0 or
        // less for a zero or undefined one; either would wreck the picture, so stop instead.
        const float factor = std::sqrt(fitToTime / estimate);
        if (!(factor > 0.0f) || !std::isfinite(factor))
            break;
        Scale(factor);
        estimate = EstimateDrawTime(pens, penWidth, penSpeed);
    }
    return estimate;
}

}  // namespace facet
