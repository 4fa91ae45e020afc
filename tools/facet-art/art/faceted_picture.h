#pragma once
// A picture as the game stores it, before it is written: coloured triangles in layers on a
// background of a whole-number width and height, y axis up, the drawn part centred on the
// origin (about -width/2..width/2 by -height/2..height/2).

#include <array>
#include <string>
#include <vector>

#include "svg/svg_art.h"

namespace facet::art {

struct PictureTriangle {
    std::array<Point, 3> v;
    Rgba colour;
    int layer = 0;
    int figure = 0;
};

struct FacetedPicture {
    int width = 0;
    int height = 0;
    Rgba background;
    std::vector<PictureTriangle> triangles;  // drawing order: layer by layer, bottom first
};

}  // namespace facet::art
