/*
 * Turns the flat coloured triangles of a picture file into prisms stacked along z and adds them to
 * a PolyPicture. The load function picks a model per call; the model's function works out the
 * front and back depth from the triangle's layer, and addTriangle builds the mesh, places the
 * object and registers the result. Higher layers reach further toward negative z. The models share
 * _figuresZOffset, a small random depth per figure that lasts for one load. The picture's width
 * must be set before any triangle is added, as depths and texture coordinates are derived from it.
 */
#include "drawing/picture_file_2_triangles.h"

#include <algorithm>
#include <cmath>

#include "drawing/poly_picture.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "picture/mesh_utils.h"
#include "picture/utils_geometry.h"

namespace facet {

using engine::Color;
using engine::Vec3;
using ModelType = PictureFile2Triangles::ModelType;

namespace {

// The bold model's layers may be much thinner than the thin models': its prism is symmetric
// about z = 0 and never needs room for a copy behind it.
constexpr float kBoldMinLayerDepth = 0.1f;
// Also used by the model of two bold prisms. These minimums matter only when the picture's depth
// is progressive; evenly spaced layers ignore them.
constexpr float kThinMinLayerDepth = 1.0f;
// Grows with the layer: a corner on layer 5 is pushed by 0.05, one on layer 0 not at all.
constexpr float kXYOffsetPerLayer = 0.01f;
constexpr float kDegToRad = 0.017453292f;

// Moves `v` away from `from` by `d` along the line between them.
engine::Vec2 PushAway(engine::Vec2 v, engine::Vec2 from, float d) {
    return v + (v - from).Normalized() * d;
}

}  // namespace

// Built on first use, so it does not depend on the order in which other files' statics are set up.
const Difference& PictureFile2Triangles::colorInvert() {
    static const Difference invert(Color::White(), 1.0f);
    return invert;
}

// Adds to `pic` without removing triangles it already holds.
void PictureFile2Triangles::LoadPictureFileIntoPolyPicture(const PictureFile& pictureFile,
                                                           PolyPicture& pic, ModelType type) {
    // Figure indices are numbered within one picture, so offsets from an earlier load must not
    // carry over.
    _figuresZOffset.clear();
    pic.Width = pictureFile.Width;
    pic.Height = pictureFile.Height;
    // The stored alphas are authoring leftovers: the picture is always opaque.
    pic.BgColor = Color(pictureFile.bgColorR, pictureFile.bgColorG, pictureFile.bgColorB, 1.0f);
    for (const PictureFileTriangle& t : pictureFile.triangles) {
        const Color color(t.colorR, t.colorG, t.colorB, 1.0f);
        const engine::Vec2 a = t.a.toVector2(), b = t.b.toVector2(), c = t.c.toVector2();
        switch (type) {
            case ModelType::EachTriangleAsOneBoldTriangle:
                addOneBoldTriangle(pic, a, b, c, color, t);
                break;
            case ModelType::EachTriangleAsOneThinTriangle:
                addOneThinTriangle(pic, a, b, c, color, t);
                break;
            case ModelType::EachTriangleAs2ThinTriangles:
                // No mirroring and no turn: the second prism has the same outline, behind the
                // first.
                add2ThinTriangles(pic, a, b, c, color, t, false, false, 0);
                break;
            case ModelType::EachTriangleAs2BoldTriangles:
                add2BoldTriangles(pic, a, b, c, color, t, false, false, 0);
                break;
            // Adds no triangle, though size and background have been set by now.
            case ModelType::NotSet:
                break;
        }
    }
}

// The first triangle of a figure draws the offset and the others reuse it, so a figure's triangles
// on one layer share a front plane, while different figures on that layer rarely do.
float PictureFile2Triangles::figureOffset(int32_t figureIdx) {
    const auto it = _figuresZOffset.find(figureIdx);
    if (it != _figuresZOffset.end())
        return it->second;
    const float f = engine::Random::Global().Range(0.01f, 0.05f);
    _figuresZOffset.emplace(figureIdx, f);
    return f;
}

// One layer is 3/50 of the width deep: a picture 50 wide gets 3 per layer, so 2 layers reach 6.
float PictureFile2Triangles::LayersDepth(const PolyPicture& pic, int32_t layers,
                                         float minOffset) const {
    const float zPerLayer = pic.Width * 3.0f / 50.0f;
    if (pic.ProgressiveZ)
        return getProgressiveZ(pic.ProgressiveZ_K, layers, zPerLayer, minOffset);
    return zPerLayer * static_cast<float>(layers);
}

// Each layer is thinner than the last by the factor k, but adds at least minOffset. With k = 2,
// zPerLayer = 3 and minOffset = 1, four layers add 3 + 1.5 + 1 + 1 = 6.5. No layers give 0; k must
// not be 0.
float PictureFile2Triangles::getProgressiveZ(float k, int32_t layerIdx, float zPerLayer,
                                             float minOffset) {
    float z = 0.0f;
    float layer = zPerLayer;
    for (int32_t p = 0; p < layerIdx; ++p) {
        // Only the amount added is held up to the minimum; `layer` itself goes on shrinking.
        z += std::max(layer, minOffset);
        layer /= k;
    }
    return z;
}

void PictureFile2Triangles::addOneBoldTriangle(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b,
                                               engine::Vec2 c, Color color,
                                               const PictureFileTriangle& t) {
    // The corners were passed by value, so pushing them changes only this prism.
    offsetXYIfNeed(a, b, c, color, t.z, t.offsetA, t.offsetB, t.offsetC);
    const float f = figureOffset(t.figureIndex);
    // z + 1 gives layer 0 a thickness too. With 3 per layer and f = 0.03 it runs from -2.97 to
    // 2.97, and layer 1 from -5.97 to 5.97, so a higher layer sticks out on both sides.
    const float front = f - LayersDepth(pic, t.z + 1, kBoldMinLayerDepth);
    addTriangle(pic, a, b, c, front, -front, color, t.z, t.figureIndex);
}

void PictureFile2Triangles::addOneThinTriangle(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b,
                                               engine::Vec2 c, Color color,
                                               const PictureFileTriangle& t) {
    const float f = figureOffset(t.figureIndex);
    // The prism fills just its own layer. With 3 per layer and f = 0.03, layer 0 ends in front at
    // -2.97 while layer 1 begins at -3: f keeps the two faces from falling on one plane.
    const float front = f - LayersDepth(pic, t.z + 1, kThinMinLayerDepth);
    const float back = -LayersDepth(pic, t.z, kThinMinLayerDepth);
    addTriangle(pic, a, b, c, front, back, color, t.z, t.figureIndex);
}

void PictureFile2Triangles::add2ThinTriangles(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b,
                                              engine::Vec2 c, Color color,
                                              const PictureFileTriangle& t, bool reflectX,
                                              bool reflectY, int rotateDegree) {
    const float f = figureOffset(t.figureIndex);
    const float zNext = LayersDepth(pic, t.z + 1, kThinMinLayerDepth);
    const float zThis = LayersDepth(pic, t.z, kThinMinLayerDepth);
    addTriangle(pic, a, b, c, f - zNext, -zThis, color, t.z, t.figureIndex);
    // The corners are changed in place, so the front prism has to be added before this.
    Transform(a, reflectX, reflectY, rotateDegree);
    Transform(b, reflectX, reflectY, rotateDegree);
    Transform(c, reflectX, reflectY, rotateDegree);
    // The same depths mirrored about z = 0, again with the smaller z first: layer 1 at 3 per layer
    // spans 3 to 5.97 here and -5.97 to -3 in front.
    addTriangle(pic, a, b, c, zThis, zNext - f, colorInvert().GetNewColor(color), t.z,
                t.figureIndex);
}

void PictureFile2Triangles::add2BoldTriangles(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b,
                                              engine::Vec2 c, Color color,
                                              const PictureFileTriangle& t, bool reflectX,
                                              bool reflectY, int rotateDegree) {
    offsetXYIfNeed(a, b, c, color, t.z, t.offsetA, t.offsetB, t.offsetC);
    const float f = figureOffset(t.figureIndex);
    const float zNext = LayersDepth(pic, t.z + 1, kThinMinLayerDepth);
    // The front prism ends at f and the one behind starts at -f, so they overlap by 2f around z =
    // 0 and leave no gap. Layer 0 with f = 0.03 and 3 per layer gives -2.97 to 0.03 and -0.03 to
    // 2.97.
    addTriangle(pic, a, b, c, f - zNext, f, color, t.z, t.figureIndex);
    Transform(a, reflectX, reflectY, rotateDegree);
    Transform(b, reflectX, reflectY, rotateDegree);
    Transform(c, reflectX, reflectY, rotateDegree);
    addTriangle(pic, a, b, c, -f, zNext - f, colorInvert().GetNewColor(color), t.z, t.figureIndex);
}

// Mirrors first and then turns about the picture's origin; the order matters when both are asked
// for.
void PictureFile2Triangles::Transform(engine::Vec2& v, bool reflectX, bool reflectY,
                                      int rotateDegree) {
    if (reflectY)
        v.y = -v.y;
    if (reflectX)
        v.x = -v.x;
    v = Utils::rotateVector2(v, engine::Vec2::Zero(), static_cast<float>(rotateDegree) * kDegToRad);
}

void PictureFile2Triangles::offsetXYIfNeed(engine::Vec2& a, engine::Vec2& b, engine::Vec2& c,
                                           Color& /*color*/, int32_t layerIdx, bool ao, bool bo,
                                           bool co) {
    const float d = kXYOffsetPerLayer * static_cast<float>(layerIdx);
    // All three flags must be tested first, since they would also match each of the pairs below.
    // Fewer than two flags move nothing.
    if (ao && bo && co) {
        // Taken before a corner moves, so all three are pushed from the same middle.
        const engine::Vec2 g = (a + b + c) / 3.0f;
        a = PushAway(a, g, d);
        b = PushAway(b, g, d);
        c = PushAway(c, g, d);
    } else if (ao && bo) {
        // The two marked corners move away from the third, which stays put, so the edge between
        // them shifts outward.
        a = PushAway(a, c, d);
        b = PushAway(b, c, d);
    } else if (ao && co) {
        a = PushAway(a, b, d);
        c = PushAway(c, b, d);
    } else if (bo && co) {
        b = PushAway(b, a, d);
        c = PushAway(c, a, d);
    }
}

void PictureFile2Triangles::addTriangle(PolyPicture& pic, engine::Vec2 a, engine::Vec2 b,
                                        engine::Vec2 c, float z1, float z2, Color color,
                                        int32_t layerIdx, int32_t figureIdx) {
    const Vec3 A(a.x, a.y, z1), B(b.x, b.y, z1), C(c.x, c.y, z1);
    const Vec3 A2(a.x, a.y, z2), B2(b.x, b.y, z2), C2(c.x, c.y, z2);
    // Offset by 1, so x = 0 gives u = 1 and x = Width / 2 gives 1.5. Front and back corners share
    // their coordinates.
    const auto uv = [&pic](engine::Vec2 p) {
        return engine::Vec2(p.x / pic.Width + 1.0f, p.y / pic.Height + 1.0f);
    };
    const engine::Vec2 aUV = uv(a), bUV = uv(b), cUV = uv(c);
    // The mesh is built around the prism's own middle and the object is put there, so turning or
    // scaling the object works about that middle.
    const Vec3 centre = (A + B + C + A2 + B2 + C2) / 6.0f;

    // The triangle may have been used before, so its mesh, placement, corners, layer, figure and
    // colour are all set again below.
    Triangle* t = pic.GetUnusedTriangleFromPool();
    MeshUtils::UpdateMeshForTriangle(*t->mesh, A - centre, B - centre, C - centre, A2 - centre,
                                     B2 - centre, C2 - centre, aUV, bUV, cUV, aUV, bUV, cUV, color);
    if (t->GO) {
        t->GO->SetLocalPosition(centre);
        // Most pooled triangles were never turned (only a sale's flight turns them): setting
        // the rotation normalises it, two thousand times a load, for nothing.
        if (t->GO->localRotation() != engine::Quat::Identity())
            t->GO->SetLocalRotation(engine::Quat::Identity());
        t->GO->SetLocalScale(Vec3::One());
    }
    // These corners stay in picture space, unlike the mesh's, which are relative to the centre.
    t->setVertecies(A, B, C, A2, B2, C2);
    t->LayerIdx = layerIdx;
    t->FigureIdx = figureIdx;
    t->Color = color;
    // Comes last, so the picture receives a triangle that is completely filled in.
    pic.AddNewTriangleToPicture(t);
}

}  // namespace facet
