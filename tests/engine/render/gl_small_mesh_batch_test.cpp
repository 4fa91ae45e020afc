// The run of small meshes leaves out the faces GL would cull, as the camera sees them after the
// mesh's own transform, and keeps every face GL might draw: those it cannot tell (seen edge-on)
// included.

#include "engine/render/gl/gl_small_mesh_batch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera_view.h"
#include "offscreen_fixture.h"

namespace facet::engine {
namespace {

// One quad turned to the camera (clockwise as it sees it), two turned away, and one seen
// edge-on: 2, 4 and 2 faces, repeated `copies` times.
Mesh FacingAndTurnedQuads(int copies) {
    std::vector<Vec3> v;
    std::vector<int32_t> i;
    const auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const auto first = static_cast<int32_t>(v.size());
        v.insert(v.end(), {a, b, c, d});
        for (int32_t k : {0, 1, 2, 2, 3, 0})
            i.push_back(first + k);
    };
    for (int c = 0; c < copies; ++c) {
        quad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0});
        quad({1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1});
        quad({1, -1, 2}, {1, 1, 2}, {-1, 1, 2}, {-1, -1, 2});
        quad({0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1});
    }
    Mesh m;
    m.SetVertices(v);
    m.SetIndices(i);
    m.RecalculateNormals();
    return m;
}

class GlSmallMeshBatchTest : public OffscreenTest {
  protected:
    void SetUp() override { Open(16, 16); }
};

TEST_F(GlSmallMeshBatchTest, LeavesOutOnlyTheFacesTheCameraWouldCull) {
    constexpr int kCopies = 4;
    const Mesh mesh = FacingAndTurnedQuads(kCopies);
    ASSERT_GE(mesh.vertices().size(), GlSmallMeshBatch::kCulledFrom);
    CameraView camera;
    camera.cameraToWorld = Mat4::Translate({0, 0, -10});
    camera.orthographicSize = 4;
    const Mat4 viewProjection = camera.ViewProjection(1.0f);
    struct Case {
        const char* name;
        CullMode cull;
        Mat4 objectToWorld;
        size_t faces;
    } cases[] = {
        {"no culling", CullMode::Off, Mat4{}, 8},
        {"backs culled", CullMode::Back, Mat4{}, 4},
        {"fronts culled", CullMode::Front, Mat4{}, 6},
        {"mirrored, backs culled", CullMode::Back, Mat4::TRS({}, Quat::Identity(), {-1, 1, 1}), 4},
        {"turned round, backs culled", CullMode::Back,
         Mat4::TRS({}, Quat::AngleAxis(180, {0, 1, 0}), {1, 1, 1}), 6},
    };
    for (const Case& c : cases) {
        GlSmallMeshBatch batch;
        batch.CullFaces(viewProjection, c.cull);
        ASSERT_TRUE(batch.Add(mesh, c.objectToWorld)) << c.name;
        EXPECT_EQ(batch.faces(), c.faces * kCopies) << c.name;
    }
}

}  // namespace
}  // namespace facet::engine
