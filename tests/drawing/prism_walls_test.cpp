// The walls neighbouring prisms share are left out of a picture standing whole, and only those:
// they hide inside the picture's solid from every side, which the pixels of a real picture turned
// on the viewing turntable must show.

#include "drawing/prism_walls.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/picture_batch.h"
#include "drawing_fixture.h"
#include "engine/core/quat.h"
#include "engine/platform/platform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "picture/mesh_utils.h"

namespace facet::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Prisms merged the way the picture's batch merges them: each built around its own centre and
// placed back there, so a corner two neighbours share comes out a rounding apart.
struct Prisms {
    std::vector<Vec3> positions;
    std::vector<int32_t> indices;
    std::vector<PrismWalls::Run> runs;

    void Add(Vec2 a, Vec2 b, Vec2 c, float front = -0.25f, float back = 0.25f) {
        const Vec3 centre((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, 0.0f);
        engine::Mesh mesh = MeshUtils::CreateMeshForTriangle();
        MeshUtils::UpdateMeshForTriangle(
            mesh, Vec3(a.x, a.y, front) - centre, Vec3(b.x, b.y, front) - centre,
            Vec3(c.x, c.y, front) - centre, Vec3(a.x, a.y, back) - centre,
            Vec3(b.x, b.y, back) - centre, Vec3(c.x, c.y, back) - centre, engine::Color::White());
        const auto first = static_cast<int32_t>(positions.size());
        runs.push_back({indices.size(), mesh.indices().size()});
        for (const Vec3 v : mesh.vertices())
            positions.push_back(v + centre);
        for (const int32_t i : mesh.indices())
            indices.push_back(i + first);
    }
    // The faces of prism `p`'s wall `w` as three-index groups.
    std::vector<int32_t> Wall(size_t p, size_t w) const {
        const size_t first = runs[p].firstIndex + PrismWalls::kWallsFrom + w * 6;
        return {indices.begin() + static_cast<std::ptrdiff_t>(first),
                indices.begin() + static_cast<std::ptrdiff_t>(first + 6)};
    }
};

bool Holds(const std::vector<int32_t>& faces, const std::vector<int32_t>& wall) {
    for (size_t i = 0; i + 6 <= faces.size(); i += 3)
        if (std::equal(wall.begin(), wall.end(), faces.begin() + static_cast<std::ptrdiff_t>(i)))
            return true;
    return false;
}

TEST(PrismWalls, LeavesOutTheWallsANeighboursPrismCovers) {
    Prisms p;
    p.Add({0.1f, 0.3f}, {1.7f, 0.2f}, {0.4f, 1.9f});                 // 0
    p.Add({1.7f, 0.2f}, {2.3f, 2.1f}, {0.4f, 1.9f});                 // 1: shares 0's edge b-c
    p.Add({1.7f, 0.2f}, {0.1f, 0.3f}, {0.9f, -1.3f}, -0.5f, 0.25f);  // 2: 0's edge a-b, deeper
    p.Add({5.0f, 5.0f}, {6.0f, 5.0f}, {5.0f, 6.0f});                 // 3: alone
    std::vector<int32_t> out;
    PrismWalls::OuterFaces(p.positions, p.indices, p.runs, out);
    // 0 and 1 stand wall to wall; 0's other wall stands against the deeper 2, whose own wall
    // there shows above 0's front and stays.
    EXPECT_FALSE(Holds(out, p.Wall(0, 0))) << "against 1";
    EXPECT_FALSE(Holds(out, p.Wall(0, 1))) << "against 2";
    EXPECT_TRUE(Holds(out, p.Wall(0, 2))) << "on the picture's edge";
    EXPECT_FALSE(Holds(out, p.Wall(1, 2))) << "against 0";
    for (size_t w = 0; w < 3; ++w) {
        EXPECT_TRUE(Holds(out, p.Wall(2, w))) << w;
        EXPECT_TRUE(Holds(out, p.Wall(3, w))) << w;
    }
    EXPECT_EQ(out.size(), p.indices.size() - 3 * PrismWalls::kWallIndices);
    // What is kept keeps its order: the merged faces follow the picture's drawing order.
    size_t at = 0;
    for (const int32_t index : p.indices)
        if (at < out.size() && out[at] == index)
            ++at;
    EXPECT_EQ(at, out.size());
    // A run that is not a prism's stays whole, and so does the wall it would have matched.
    std::vector<PrismWalls::Run> odd = p.runs;
    odd[1].indexCount = 12;
    PrismWalls::OuterFaces(p.positions, p.indices, odd, out);
    EXPECT_TRUE(Holds(out, p.Wall(0, 0)));
    EXPECT_FALSE(Holds(out, p.Wall(0, 1)));
    for (size_t w = 0; w < 3; ++w)
        EXPECT_TRUE(Holds(out, p.Wall(1, w))) << w;
    EXPECT_EQ(out.size(), p.indices.size() - PrismWalls::kWallIndices);
}

class PictureWallsTest : public DrawingTest {
  protected:
    void LoadWhole(const char* name) {
        def_ = std::make_unique<PictureDef>(name, 50, "default", -1.0f);
        picture_->InitWithPictureDef(*def_, PolyPicture::Mode::ViewMode);
        Frames(2);
    }
    std::unique_ptr<PictureDef> def_;
};

TEST_F(PictureWallsTest, APictureStandingWholeDrawsItsOuterFacesOnly) {
    LoadWhole("ip3d_36");
    const PictureBatch& batch = picture_->batch();
    const size_t all = batch.allIndices().size();
    ASSERT_GT(all, 0u);
    // Nearly half the walls stand against a neighbour's (the rest on a figure's outline, or
    // against two neighbours' edges that meet midway, which are left alone).
    EXPECT_LT(batch.mesh().indices().size(), all * 7 / 10);
    // Once a triangle moves, every face shows again, in the same layout; standing whole again,
    // the walls go again.
    engine::Node* moved = picture_->PictureTriangles.front()->GO;
    moved->SetLocalPosition(moved->localPosition() + Vec3(0.0f, 0.0f, -1.0f));
    Frames(1);
    EXPECT_EQ(batch.mesh().indices().size(), all);
    EXPECT_FALSE(batch.lastRelaidOut());
    const size_t before = batch.mesh().indices().size();
    Frames(1);
    EXPECT_LT(batch.mesh().indices().size(), before);
}

// While the picture is drawn its undrawn triangles are hidden, so the walls of the drawn ones
// stay: each switch would send the whole mesh again and make the kept image anew.
TEST_F(PictureWallsTest, APictureBeingDrawnKeepsEveryFace) {
    SetPens(10.0f);
    SetSpeed(10.0f);
    // Squares of two triangles each, side by side: every inner edge shared.
    PictureFile file;
    file.Width = file.Height = 50.0f;
    for (int i = 0; i < 30; ++i) {
        const float x = static_cast<float>(i % 6) * 4.0f - 12.0f;
        const float y = static_cast<float>(i / 6) * 4.0f - 10.0f;
        file.triangles.push_back(FileTriangle({x, y}, {x + 4.0f, y}, {x, y + 4.0f}));
        file.triangles.push_back(FileTriangle({x + 4.0f, y}, {x + 4.0f, y + 4.0f}, {x, y + 4.0f}));
    }
    Load(std::move(file), Def());
    const PictureBatch& batch = picture_->batch();
    int frames = 0;
    while (!picture_->Completed && frames < 20000) {
        Frames(1);
        ++frames;
        if (!picture_->Completed) {
            ASSERT_EQ(batch.mesh().indices().size(), batch.allIndices().size()) << frames;
        }
    }
    ASSERT_TRUE(picture_->Completed);
    // Finished and still, its inner walls go.
    Frames(2);
    EXPECT_LT(batch.mesh().indices().size(), batch.allIndices().size());
}

// The real picture on the turntable, drawn with every face and with its outer faces only.
TEST_F(PictureWallsTest, TheTurntableShowsTheSamePixelsWithoutTheSharedWalls) {
    constexpr int kSize = 360;
    std::string error;
    const auto platform = engine::CreateOffscreenPlatform(kSize, kSize, error);
    if (!platform)
        GTEST_SKIP() << "no offscreen GL here: " << error;
    LoadWhole("ip3d_36");
    const engine::Mesh& outer = picture_->batch().mesh();
    engine::Mesh every = outer;
    every.SetIndices(picture_->batch().allIndices());
    ASSERT_LT(outer.indices().size(), every.indices().size());
    const engine::MaterialPtr lit = engine::Material::Create(engine::kLitShader);
    engine::CameraView camera;
    camera.cameraToWorld = engine::Mat4::Translate({0, 0, -100});
    camera.orthographicSize = picture_->Width * 0.7f;
    engine::RenderTexture target(kSize, kSize);
    camera.target = &target;
    engine::FrameRenderer renderer;
    const auto draw = [&](const engine::Mesh& mesh, float degrees) {
        const engine::Mat4 turned = engine::Mat4::TRS(
            {},
            engine::Quat::AngleAxis(degrees, {0, 1, 0}) * engine::Quat::AngleAxis(20, {1, 0, 0}),
            Vec3::One());
        const engine::RenderItem item{&mesh, lit.get(), turned, 0};
        renderer.Render(platform->renderer(), std::span(&camera, 1), std::span(&item, 1), nullptr,
                        kSize, kSize);
        engine::Texture pixels(kSize, kSize);
        EXPECT_TRUE(target.ReadPixels(pixels, 0, 0));
        return pixels;
    };
    for (const float degrees : {0.0f, 35.0f, 90.0f, 140.0f, 180.0f, 270.0f, 333.0f}) {
        const engine::Texture a = draw(every, degrees);
        const engine::Texture b = draw(outer, degrees);
        int differing = 0, covered = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                differing += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
                covered += a.GetPixel(x, y) == a.GetPixel(0, 0) ? 0 : 1;
            }
        EXPECT_GT(covered, kSize * kSize / 10) << degrees << " degrees: the picture is in view";
        // Where a shared wall's edge meets the fronts' edge the depths tie, and a pixel there
        // may show the wall's colour rather than the front's: a few such pixels may differ.
        EXPECT_LE(differing, 4) << degrees << " degrees";
    }
}

}  // namespace
}  // namespace facet::test
