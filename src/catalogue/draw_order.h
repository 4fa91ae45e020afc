#pragma once
// The orders in which a picture's triangles can be drawn. The catalogue names one per entry for
// its first drawing; the picture component will alias this type as its own `DrawOrder`.

namespace facet {

enum class DrawOrder {
    FileOrder = 0,
    LayersRandom = 1,
    LayersRandomClosest = 2,
    ClosestToPoint = 3,
    ClosestToPointRandom = 4,
    Random = 5,
};

}  // namespace facet
