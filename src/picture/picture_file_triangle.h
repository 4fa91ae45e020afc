#pragma once
// One stored triangle of a picture: vertices, layer, figure, XY-offset flags and colour.

#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
#include "picture/pen_line.h"
#include "picture/picture_vec2.h"

namespace facet {

struct PictureFileTriangle {
    facet::Vec2 a, b, c;  // picture units
    int32_t z = 0;        // layer, 0 = bottom; numbered 0..n-1 without gaps after reading
    int32_t figureIndex = 0;
    // Per vertex: pushed outward when the triangle is built, to cover a lower neighbour's edge.
    bool offsetA = false;
    bool offsetB = false;
    bool offsetC = false;
    float colorR = 0.0f;
    float colorG = 0.0f;
    float colorB = 0.0f;
    float colorA = 0.0f;
    // Only the XY-offset derivation uses it; all zero until calcBB.
    engine::Bounds bb;

    // Box centred on the centroid (not on the middle of the vertex range), one unit deep.
    void calcBB();
    // Seconds one pen of this width and speed needs to fill the triangle at 60 frames per second.
    float EstimateDrawTime(float penWidth, float penSpeed) const;
    // The same, with the strokes built in `scratch` so that a whole picture allocates once.
    float EstimateDrawTime(float penWidth, float penSpeed, std::vector<PenLine>& scratch) const;
    void Scale(float scale);

    bool operator==(const PictureFileTriangle&) const = default;
};

}  // namespace facet
