#include "drawing/prism_walls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace facet {
namespace {

// A wall stands on an edge of its prism's triangle, from the prism's front to its back: its
// edge's two ends on the grid (in a fixed order, so the same edge of two prisms reads the same)
// and the depths it spans.
using EdgeKey = std::array<int32_t, 4>;

struct EdgeKeyHash {
    size_t operator()(const EdgeKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (const int32_t v : k)
            h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

struct Wall {
    EdgeKey edge{};
    float front = 0.0f;  // the nearer depth it reaches
    float back = 0.0f;
};

bool OnGrid(float v, int32_t& out) {
    const float cells = v / PrismWalls::kCornerGrid;
    if (!(std::fabs(cells) < 1e9f))
        return false;
    out = static_cast<int32_t>(std::lround(cells));
    return true;
}

// False for anything but an upright wall of four corners over two ends of an edge.
bool WallOf(std::span<const engine::Vec3> positions, std::span<const int32_t> faces, Wall& wall) {
    std::array<std::array<int32_t, 2>, 2> ends{};
    size_t endCount = 0;
    bool any = false;
    for (const int32_t index : faces) {
        if (index < 0 || static_cast<size_t>(index) >= positions.size())
            return false;
        const engine::Vec3 p = positions[static_cast<size_t>(index)];
        std::array<int32_t, 2> end{};
        if (!OnGrid(p.x, end[0]) || !OnGrid(p.y, end[1]))
            return false;
        const auto found =
            std::find(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(endCount), end);
        if (found == ends.begin() + static_cast<std::ptrdiff_t>(endCount)) {
            if (endCount == ends.size())
                return false;
            ends[endCount++] = end;
        }
        wall.front = any ? std::min(wall.front, p.z) : p.z;
        wall.back = any ? std::max(wall.back, p.z) : p.z;
        any = true;
    }
    if (endCount != ends.size() || !(wall.back > wall.front))
        return false;
    std::sort(ends.begin(), ends.end());
    wall.edge = {ends[0][0], ends[0][1], ends[1][0], ends[1][1]};
    return true;
}

}  // namespace

void PrismWalls::OuterFaces(std::span<const engine::Vec3> positions,
                            std::span<const int32_t> indices, std::span<const Run> prisms,
                            std::vector<int32_t>& out) {
    // Every upright wall, and the walls on each edge.
    std::vector<Wall> walls(prisms.size() * 3);
    std::vector<bool> upright(walls.size(), false);
    std::unordered_map<EdgeKey, std::array<size_t, 3>, EdgeKeyHash> onEdge;  // count, two walls
    onEdge.reserve(walls.size());
    for (size_t p = 0; p < prisms.size(); ++p) {
        const Run& run = prisms[p];
        if (run.indexCount != kPrismIndices || run.firstIndex + run.indexCount > indices.size())
            continue;
        for (size_t w = 0; w < 3; ++w) {
            const size_t id = p * 3 + w;
            const auto faces =
                indices.subspan(run.firstIndex + kWallsFrom + w * kWallIndices, kWallIndices);
            if (!WallOf(positions, faces, walls[id]))
                continue;
            upright[id] = true;
            std::array<size_t, 3>& entry = onEdge[walls[id].edge];
            if (entry[0] < 2)
                entry[1 + entry[0]] = id;
            ++entry[0];
        }
    }
    // A wall is inside the picture where the neighbour's wall on the same edge spans at least
    // its depths: the neighbour's prism fills the other side of it. Where the neighbour is
    // shallower the deeper wall shows above it and stays.
    const float slack = kCornerGrid;
    const auto inside = [&](size_t id) {
        if (!upright[id])
            return false;
        const std::array<size_t, 3>& entry = onEdge.at(walls[id].edge);
        if (entry[0] != 2)
            return false;
        const Wall& other = walls[entry[1] == id ? entry[2] : entry[1]];
        return other.front <= walls[id].front + slack && other.back >= walls[id].back - slack;
    };
    out.clear();
    out.reserve(indices.size());
    size_t next = 0;  // indices before this are copied
    for (size_t p = 0; p < prisms.size(); ++p) {
        const Run& run = prisms[p];
        for (size_t w = 0; w < 3; ++w) {
            if (!inside(p * 3 + w))
                continue;
            const size_t first = run.firstIndex + kWallsFrom + w * kWallIndices;
            out.insert(out.end(), indices.begin() + static_cast<std::ptrdiff_t>(next),
                       indices.begin() + static_cast<std::ptrdiff_t>(first));
            next = first + kWallIndices;
        }
    }
    out.insert(out.end(), indices.begin() + static_cast<std::ptrdiff_t>(next), indices.end());
}

}  // namespace facet
