#pragma once
// One drawable triangle of the picture being drawn: its prism mesh, front and back vertices,
// colour and drawing state, and the cutting of the triangle into the strokes a pen draws.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/render/mesh.h"
#include "picture/pen_line.h"
#include "picture/stroke_frame_table.h"

namespace facet::engine {
class Node;
}  // namespace facet::engine

namespace facet {

class Triangle {
  public:
    // `obj` is the triangle's scene object (none for a triangle used only for its geometry).
    // The triangle starts with a prism mesh at the origin; the picture's pool puts the mesh in
    // the object's mesh filter and rewrites it whenever it builds a picture.
    explicit Triangle(engine::Node* obj = nullptr);
    // Pooled and referred to by the pens and the renderer: never copied or moved.
    Triangle(const Triangle&) = delete;
    Triangle& operator=(const Triangle&) = delete;

    engine::Node* GO = nullptr;  // a child of the picture; hidden until the triangle is done
    std::shared_ptr<engine::Mesh> mesh;  // shared with the object's mesh filter
    bool IsVisible = false;
    bool IsDone = false;
    bool IsInProgress = false;  // taken by a pen; stays set after the triangle is done
    int32_t LayerIdx = 0;
    int32_t FigureIdx = 0;
    float Progress = 0.0f;  // finished strokes / all strokes
    engine::Color Color;
    engine::Vec3 _a, _b, _c;     // front face (x, y, front depth)
    engine::Vec3 _a2, _b2, _c2;  // back face (same x, y, back depth)
    engine::Vec3 Center;
    float Area = 0.0f;  // in the x-y plane
    engine::Vec3 PhysicsVelocity;
    engine::Vec3 PhysicsRotationVelocity;
    float PhysicsDelay = 0.0f;
    float distanceFromPoint = 0.0f;
    float animationDuration = 0.0f;
    // How strongly the material's texture layer shows over this triangle (the completion sweep
    // fades it from 1 to 0); the picture's merged mesh carries it per vertex.
    float LayerAlpha = 0.0f;

    void setVertecies(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 a2,
                      engine::Vec3 b2, engine::Vec3 c2);

    // Appends the strokes that fill a, b, c: the three edges, then a zigzag parallel to the
    // shortest side moving away from the vertex opposite it. Returns that vertex, the fill
    // origin. `penWidth` must be positive.
    static engine::Vec2 GetFillLines(std::vector<PenLine>& list, engine::Vec2 a, engine::Vec2 b,
                                     engine::Vec2 c, float penWidth);
    engine::Vec2 GetFillLines(std::vector<PenLine>& list, float penWidth) const;
    // The stepped estimate's seconds for those strokes (EstimateStrokesTime of GetFillLines), to
    // the bit, counted on `frames` (made for the pen's speed) without building the strokes.
    static float EstimateFillSeconds(StrokeFrameTable& frames, engine::Vec2 a, engine::Vec2 b,
                                     engine::Vec2 c, float penWidth);
    std::vector<PenLine> GetAllFillLines(float penWidth) const;

    // Seconds a pen of this width and speed needs for all strokes, at 60 frames per second.
    float EstimateFillTime(float penWidth, float penSpeed) const;

    // The 60-frames-per-second cost of drawing these strokes at `penSpeed`.
    static float EstimateStrokesTime(std::span<const PenLine> strokes, float penSpeed);
};

}  // namespace facet
