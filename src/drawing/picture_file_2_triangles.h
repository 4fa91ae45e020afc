#pragma once
// Turns a loaded and scaled picture record into the prisms of the picture being drawn. Every
// file triangle becomes one or two prisms, by model type. Depth grows with the layer (higher
// layers reach further toward the viewer, negative z), plus a small random offset shared by all
// triangles of one figure in one load; flagged vertices of the bold models are pushed outward
// so that a triangle lying on a lower neighbour covers the seam between them.

#include <cstdint>
#include <unordered_map>

#include "drawing/color_modifiers.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "picture/picture_file.h"

namespace facet {

class PolyPicture;

class PictureFile2Triangles {
  public:
    enum class ModelType {
        EachTriangleAsOneBoldTriangle = 0,
        EachTriangleAsOneThinTriangle = 1,
        EachTriangleAs2ThinTriangles = 2,
        EachTriangleAs2BoldTriangles = 3,
        NotSet = 4,
    };

    // Builds every triangle of `pic` from `pictureFile`; sets its Width, Height and BgColor.
    void LoadPictureFileIntoPolyPicture(const PictureFile& pictureFile, PolyPicture& pic,
                                        ModelType type);

    void addOneBoldTriangle(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                            engine::Color color, const PictureFileTriangle& t);
    void addOneThinTriangle(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                            engine::Color color, const PictureFileTriangle& t);
    // The second prism is the inverted-colour mirror in depth of the first, its vertices first
    // mirrored (y, then x) and turned about the origin as asked.
    void add2ThinTriangles(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                           engine::Color color, const PictureFileTriangle& t, bool reflectX,
                           bool reflectY, int rotateDegree);
    void add2BoldTriangles(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                           engine::Color color, const PictureFileTriangle& t, bool reflectX,
                           bool reflectY, int rotateDegree);

    // Pushes flagged vertices outward by 0.01 per layer (layer 0 never moves). `color` is
    // passed through untouched.
    static void offsetXYIfNeed(engine::Vec2& a, engine::Vec2& b, engine::Vec2& c,
                               engine::Color& color, int32_t layerIdx, bool ao, bool bo, bool co);
    // Depth of `layerIdx` layers when each layer is `k` times thinner than the one below, but
    // never thinner than `minOffset`.
    static float getProgressiveZ(float k, int32_t layerIdx, float zPerLayer, float minOffset);
    // One prism from depth z1 (front) to z2 (back), registered with `pic`.
    static void addTriangle(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                            float z1, float z2, engine::Color color, int32_t layerIdx,
                            int32_t figureIdx);

    // The colour of the mirrored copies: each channel becomes 1 - channel, alpha kept.
    static const Difference& colorInvert();

    // The offset of a figure in the current load, drawn the first time it is met.
    float figureOffset(int32_t figureIdx);

  private:
    // Z(n): the depth of n layers for this picture and model.
    float LayersDepth(const PolyPicture& pic, int32_t layers, float minOffset) const;
    // The second prism's outline: mirrored, then turned about the origin.
    static void Transform(engine::Vec2& v, bool reflectX, bool reflectY, int rotateDegree);

    std::unordered_map<int32_t, float> _figuresZOffset;
};

}  // namespace facet
