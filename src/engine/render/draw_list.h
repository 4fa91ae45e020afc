#pragma once
// What the interface hands the renderer each frame: one vertex and index buffer in canvas pixels
// (origin at the bottom left of the screen) and a list of commands, each a run of indices drawn
// with one texture and one clip rectangle, in draw order. The buffers are cleared and refilled
// every frame, keeping their capacity, so a steady interface allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/render/texture.h"

namespace facet::engine {

struct UiVertex {
    Vec2 position;  // canvas pixels, y up
    Vec2 uv;        // texture coordinates, 0..1, v up
    Color color;    // multiplied with the texture sample
};

struct UiDrawCommand {
    const Texture* texture = nullptr;  // null: plain colour
    Rect clip;                         // canvas pixels; width 0 means no clipping
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    Vec2 canvasSize;  // pixels

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace facet::engine
