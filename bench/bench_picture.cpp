// Picture loading as the game does it for every picture after the third: read the binary, fit it
// to the chapter's drawing time; and the per-triangle work of the pens and the picture builder.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "picture/mesh_utils.h"
#include "picture/picture_file.h"
#include "picture/triangle.h"

namespace {

using facet::PictureFile;
using facet::PictureFileTriangle;

// 3,000 triangles: a 50 x 30 grid of jittered cells, two triangles each, on ten layers.
PictureFile SyntheticPicture() {
    // The fixed seed makes every call build the same picture, so all the benchmarks below work on
    // equal data. The draws come from one sequence: adding, removing or reordering them changes
    // everything that follows.
    facet::engine::Random random(2024);
    constexpr int kColumns = 50, kRows = 30;
    constexpr float kCell = 2.0f;
    PictureFile pic;
    pic.Width = kColumns * kCell;
    pic.Height = kRows * kCell;
    pic.bgColorR = pic.bgColorG = pic.bgColorB = pic.bgColorA = 1.0f;
    // The corners are made first, 51 x 31 of them, and shared by the cells around them, so moving
    // one leaves no gap or overlap between neighbours.
    std::vector<facet::Vec2> corners;
    for (int y = 0; y <= kRows; ++y) {
        for (int x = 0; x <= kColumns; ++x) {
            // Border corners stay put, which keeps the outline at exactly 100 x 60, matching Width
            // and Height. Inner ones move by at most 0.4 on each axis, so two neighbours, 2.0
            // apart, stay at least about 1.2 apart and no cell folds over.
            const bool edge = x == 0 || y == 0 || x == kColumns || y == kRows;
            const float jx = edge ? 0.0f : random.Range(-0.4f, 0.4f);
            const float jy = edge ? 0.0f : random.Range(-0.4f, 0.4f);
            corners.push_back(
                {static_cast<float>(x) * kCell + jx, static_cast<float>(y) * kCell + jy});
        }
    }
    // Rows are stored one after another, each with one corner more than it has cells: at(3, 2) is
    // element 2 * 51 + 3 = 105.
    const auto at = [&](int x, int y) {
        return corners[static_cast<size_t>(y * (kColumns + 1) + x)];
    };
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            for (int half = 0; half < 2; ++half) {
                PictureFileTriangle t;
                // Both halves start at the cell's first corner and share the diagonal to the
                // opposite one; their corners run round in the same direction, so the two
                // triangles have the same winding.
                t.a = at(x, y);
                t.b = half == 0 ? at(x + 1, y) : at(x + 1, y + 1);
                t.c = half == 0 ? at(x + 1, y + 1) : at(x, y + 1);
                t.z = random.Range(0, 10);
                // One index per cell, 0 to 1499, so the two halves belong to the same figure even
                // when their layers and colours differ.
                t.figureIndex = y * kColumns + x;
                t.colorR = random.Value();
                t.colorG = random.Value();
                t.colorB = random.Value();
                t.colorA = 1.0f;
                t.offsetA = random.Range(0, 4) == 0;
                pic.triangles.push_back(t);
            }
        }
    }
    return pic;
}

// A new player's pens (one pen, stroke width 0.25, speed 1) on a picture scaled to a target
// width of 50 and fitted to four minutes.
constexpr float kTargetWidth = 50.0f;
constexpr float kMaxDrawingTime = 240.0f;
constexpr float kPens = 1.0f, kPenWidth = 0.25f, kPenSpeed = 1.0f;

void BM_PictureReadBinary(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SyntheticPicture().ToBinary();
    for (auto _ : state) {
        PictureFile pic = PictureFile::ParseBinary(bytes, "pics/synthetic");
        benchmark::DoNotOptimize(pic.triangles.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PictureReadBinary)->Unit(benchmark::kMicrosecond);

void BM_PictureEstimateDrawTime(benchmark::State& state) {
    PictureFile pic = SyntheticPicture();
    // The picture is 100 wide, so the factor is 0.5 and a cell comes to about one unit. This is
    // done once, outside the time.
    pic.Scale(kTargetWidth / pic.Width);
    for (auto _ : state)
        benchmark::DoNotOptimize(pic.EstimateDrawTime(kPens, kPenWidth, kPenSpeed));
}
BENCHMARK(BM_PictureEstimateDrawTime)->Unit(benchmark::kMillisecond);

void BM_PictureReadAndFitToTime(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SyntheticPicture().ToBinary();
    float estimate = 0.0f;
    for (auto _ : state) {
        // Parsed afresh on each pass because the two calls below change the picture; a kept one
        // would already be fitted, and the later passes would measure something else.
        PictureFile pic = PictureFile::ParseBinary(bytes, "pics/synthetic");
        pic.Scale(kTargetWidth / pic.Width);
        estimate = pic.ScaleToFitTime(kMaxDrawingTime, kPens, kPenWidth, kPenSpeed);
        benchmark::DoNotOptimize(estimate);
    }
    // The value returned by the last pass; every pass starts from the same bytes.
    state.counters["estimate_s"] = estimate;
}
BENCHMARK(BM_PictureReadAndFitToTime)->Unit(benchmark::kMillisecond);

void BM_GetFillLines(benchmark::State& state) {
    PictureFile pic = SyntheticPicture();
    pic.Scale(kTargetWidth / pic.Width);
    // Kept across triangles and passes: clearing a vector leaves its capacity, so after the first
    // few triangles the loop hardly measures allocation.
    std::vector<facet::PenLine> lines;
    size_t strokes = 0;
    for (auto _ : state) {
        for (const PictureFileTriangle& t : pic.triangles) {
            // Empties the list so that the size added below counts this triangle's strokes alone.
            lines.clear();
            facet::Triangle::GetFillLines(lines, t.a.toVector2(), t.b.toVector2(), t.c.toVector2(),
                                          kPenWidth);
            strokes += lines.size();
        }
        benchmark::DoNotOptimize(lines.data());
    }
    // One pass covers all 3,000 triangles, so the rate is per triangle, not per pass.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(pic.triangles.size()));
    state.counters["strokes_per_triangle"] =
        static_cast<double>(strokes) /
        static_cast<double>(state.iterations() * pic.triangles.size());
}
BENCHMARK(BM_GetFillLines)->Unit(benchmark::kMicrosecond);

void BM_UpdateMeshForTriangle(benchmark::State& state) {
    facet::engine::Mesh mesh = facet::MeshUtils::CreateMeshForTriangle();
    const PictureFile pic = SyntheticPicture();
    size_t i = 0;
    for (auto _ : state) {
        // Walks through the picture and wraps round, pass 3,000 being back at triangle 0, so the
        // mesh gets different corners from one call to the next.
        const PictureFileTriangle& t = pic.triangles[i++ % pic.triangles.size()];
        const facet::engine::Vec3 a{t.a.toVector2(), -1}, b{t.b.toVector2(), -1},
            c{t.c.toVector2(), -1};
        // Added to the corners at z = -1, this puts the other face at z = 1, a prism two units
        // deep.
        const facet::engine::Vec3 depth{0, 0, 2};
        facet::MeshUtils::UpdateMeshForTriangle(mesh, a, b, c, a + depth, b + depth, c + depth,
                                                {0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f},
                                                {0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f},
                                                {t.colorR, t.colorG, t.colorB, 1});
        benchmark::DoNotOptimize(mesh.version());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_UpdateMeshForTriangle);

void BM_UpdateMeshForRectangle(benchmark::State& state) {
    facet::engine::Mesh mesh = facet::MeshUtils::CreateMeshForRectangle();
    float z = 0.0f;
    for (auto _ : state) {
        // Only the two corners at x = 3 move, both by the same amount, so the shape slants more
        // with each call while its upright sides stay 0.25 long. No two successive updates write
        // the same corners.
        z += 0.001f;
        facet::MeshUtils::UpdateMeshForRectangle(mesh, {0, 0}, {0, 0.25f}, {3, 0.25f + z}, {3, z},
                                                 -0.5f, 0.5f, {1, 0, 0, 1});
        benchmark::DoNotOptimize(mesh.version());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_UpdateMeshForRectangle);

}  // namespace
