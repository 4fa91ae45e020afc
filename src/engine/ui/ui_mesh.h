#pragma once
// The vertices one interface element draws, in the element's own rectangle space (units of its
// canvas, y up). Elements keep theirs between frames and rebuild them only on a change; the
// interface pass transforms them into the frame's draw list.
//
// Triangles in `plainIndices` show their vertex colour alone: the element's texture would add
// nothing there (one colour under all of them, already in the vertex colour), so they are drawn
// without sampling it, before the textured ones (the two never overlap).

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"

namespace facet::engine {

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> plainIndices;

    void Clear() {
        vertices.clear();
        indices.clear();
        plainIndices.clear();
    }
    bool empty() const { return indices.empty() && plainIndices.empty(); }

    uint32_t AddVertex(Vec2 position, Vec2 uv, Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // An axis-aligned quad; `uv` is the texture rectangle in 0..1 (v up).
    void AddQuad(const Rect& r, const Rect& uv, Color color) { AddQuadTo(indices, r, uv, color); }
    // An axis-aligned quad of one colour, drawn without the texture.
    void AddPlainQuad(const Rect& r, Color color) { AddQuadTo(plainIndices, r, {}, color); }

  private:
    void AddQuadTo(std::vector<uint32_t>& to, const Rect& r, const Rect& uv, Color color) {
        const uint32_t i0 = AddVertex({r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, color);
        const uint32_t i1 = AddVertex({r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, color);
        const uint32_t i2 = AddVertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, color);
        const uint32_t i3 = AddVertex({r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, color);
        for (uint32_t i : {i0, i1, i2, i2, i3, i0})
            to.push_back(i);
    }
};

}  // namespace facet::engine
