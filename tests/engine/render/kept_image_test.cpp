// A picture kept as an image: the renderer copies what it drew of the still picture and draws
// only the triangles that appeared since. Every frame must show the very pixels the plain way
// draws (an unmarked twin of the same mesh), pens in front of and behind the picture included,
// while the picture grows, turns, changes in place and the camera moves; and the image must be
// used only when all stood still.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/gl/gl_view_cache.h"
#include "engine/render/primitives.h"
#include "offscreen_fixture.h"
#include "support/log_capture.h"

namespace facet::engine {
namespace {

constexpr int kPieces = 6;

// The pieces of the picture: prisms at different depths, some overlapping, as a merged mesh
// lays them out (each piece its own run of vertices). A piece not shown is collapsed to a point.
struct Picture {
    std::vector<bool> shown = std::vector<bool>(kPieces, false);
    std::vector<Vec3> offset;
    std::vector<Mesh> pieces = std::vector<Mesh>(kPieces);

    Picture() {
        const Color colors[] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
        for (int i = 0; i < kPieces; ++i) {
            const float x = -1.5f + 0.6f * static_cast<float>(i);
            MakePrism(pieces[static_cast<size_t>(i)], {0, 0}, {0.9f, 1.2f}, {1.0f, -0.3f}, 0.4f,
                      colors[i]);
            offset.push_back(
                {x, -0.4f + 0.15f * static_cast<float>(i % 3), -0.3f * static_cast<float>(i % 2)});
        }
    }
    size_t firstVertex(size_t piece) const {
        size_t n = 0;
        for (size_t i = 0; i < piece; ++i)
            n += pieces[i].vertices().size();
        return n;
    }
    // The vertices of one piece as the merged mesh holds them.
    void Piece(size_t i, std::vector<Vec3>& p, std::vector<Vec3>& n, std::vector<Color>& c,
               std::vector<Vec2>& uv, std::vector<float>& layer) const {
        const Mesh& m = pieces[i];
        for (size_t v = 0; v < m.vertices().size(); ++v) {
            p.push_back(shown[i] ? m.vertices()[v] + offset[i] : Vec3::Zero());
            n.push_back(m.normals()[v]);
            c.push_back(m.colors()[v]);
            uv.push_back({});
            layer.push_back(0.0f);
        }
    }
    void BuildWhole(Mesh& mesh) const {
        std::vector<Vec3> p, n;
        std::vector<Color> c;
        std::vector<Vec2> uv;
        std::vector<float> layer;
        std::vector<int32_t> indices;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto first = static_cast<int32_t>(p.size());
            Piece(i, p, n, c, uv, layer);
            for (int32_t k : pieces[i].indices())
                indices.push_back(first + k);
        }
        mesh.SetVertices(p);
        mesh.SetNormals(n);
        mesh.SetColors(c);
        mesh.SetUVs(uv);
        mesh.SetLayerAlphas(layer);
        mesh.SetIndices(indices);
        mesh.MarkFlatShaded(true);
    }
    // Rewrites one piece in place, as the game's merged picture does.
    void Rewrite(Mesh& mesh, size_t i) const {
        std::vector<Vec3> p, n;
        std::vector<Color> c;
        std::vector<Vec2> uv;
        std::vector<float> layer;
        Piece(i, p, n, c, uv, layer);
        mesh.SetVertexRun(firstVertex(i), {p, n, c, uv, layer});
    }
};

class KeptImageTest : public OffscreenTest {
  protected:
    void SetUp() override {
        Open(96, 128);
        if (!platform_)
            return;
        // However few its faces, the test's picture is kept.
        gl().SetKeptImageMinimumFaces(0);
        camera_.cameraToWorld = Mat4::Translate({0, 0, -10});
        camera_.orthographicSize = 2;
        camera_.background = Color{0.1f, 0.2f, 0.4f, 1};
        picture_.shown = {true, false, true, false, true, false};
        picture_.BuildWhole(kept_);
        kept_.MarkKeptAsImage();
        MakeQuad(penInFront_, -0.5f, {0.2f, 0.2f, 0.2f});
        MakeQuad(penBehind_, 0.35f, {0.9f, 0.5f, 0.1f});
    }
    GlBackend& gl() { return dynamic_cast<GlBackend&>(backend()); }
    static void MakeQuad(Mesh& m, float z, Color color) {
        const Vec3 v[] = {{-0.2f, -0.2f, z}, {-0.2f, 0.2f, z}, {0.2f, 0.2f, z}, {0.2f, -0.2f, z}};
        const Color c[] = {color, color, color, color};
        const int32_t i[] = {0, 1, 2, 2, 3, 0};
        m.SetVertices(v);
        m.SetColors(c);
        m.SetIndices(i);
        m.RecalculateNormals();
    }
    Texture Shot(const Mesh& picture) {
        const RenderItem items[] = {
            {&penInFront_, penInFrontMaterial_->get(), Mat4::Translate({-0.6f, 0.1f, 0}), 0},
            {&picture, lit_.get(), pictureTransform_, 0},
            {&penBehind_, penBehindMaterial_->get(), Mat4::Translate({0.3f, 0.0f, 0}), 0},
        };
        renderer_.Render(backend(), std::span(&camera_, 1), items, nullptr, width(), height());
        Texture shot(width(), height());
        EXPECT_TRUE(backend().ReadPixels(nullptr, shot, 0, 0));
        return shot;
    }
    // The kept picture's frame, then the same picture drawn the plain way: pixel for pixel.
    void ExpectSamePixels(const std::string& step) {
        const Texture kept = Shot(kept_);
        counts_ = backend().stats().frame;
        Mesh plain;
        picture_.BuildWhole(plain);
        const Texture expected = Shot(plain);
        // A frame of nothing, so that no depth the plain way left can stand in for the kept
        // image's own.
        renderer_.Render(backend(), std::span(&camera_, 1), {}, nullptr, width(), height());
        int differing = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                differing += kept.GetPixel(x, y) == expected.GetPixel(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << step;
    }

    CameraView camera_;
    FrameRenderer renderer_;
    MaterialPtr lit_ = Material::Create(kLitShader);
    MaterialPtr unlit_ = Material::Create(kUnlitShader);
    const MaterialPtr* penInFrontMaterial_ = &lit_;
    const MaterialPtr* penBehindMaterial_ = &unlit_;
    Picture picture_;
    Mesh kept_;
    Mesh penInFront_;
    Mesh penBehind_;
    Mat4 pictureTransform_;
    RenderCounts counts_;
};

TEST_F(KeptImageTest, DrawsWhatThePlainWayDrawsAndKeepsTheImageOnlyWhileAllStandsStill) {
    struct Step {
        std::string name;
        std::function<void()> change;
        uint64_t remakes;  // the image drawn whole
        uint64_t reuses;   // the image copied, new faces drawn into it
    };
    const Step steps[] = {
        {"first frame: drawn the plain way", [] {}, 0, 0},
        {"still for a frame: the image is made", [] {}, 1, 0},
        {"still: the image is copied", [] {}, 0, 1},
        {"a triangle appears",
         [&] {
             picture_.shown[1] = true;
             picture_.Rewrite(kept_, 1);
         },
         0, 1},
        {"two more appear, one hidden behind the others",
         [&] {
             picture_.shown[3] = picture_.shown[5] = true;
             picture_.Rewrite(kept_, 3);
             picture_.Rewrite(kept_, 5);
         },
         0, 1},
        {"the picture turns",
         [&] {
             pictureTransform_ = Mat4::TRS({}, Quat::AngleAxis(25, {0, 1, 0}), Vec3::One());
         },
         0, 0},
        {"turned and still: made again", [] {}, 1, 0},
        {"turned, a triangle appears",
         [&] {
             picture_.shown[1] = true;
             picture_.shown[0] = false;
             picture_.Rewrite(kept_, 0);
         },
         0, 0},
        {"after the hidden one: made again", [] {}, 1, 0},
        {"a drawn triangle moves",
         [&] {
             picture_.offset[2].y += 0.2f;
             picture_.Rewrite(kept_, 2);
         },
         0, 0},
        {"moved and still: made again", [] {}, 1, 0},
        {"the camera moves", [&] { camera_.orthographicSize = 2.2f; }, 0, 0},
        {"the background changes",
         [&] {
             camera_.background = Color{0.3f, 0, 0, 1};
         },
         0, 0},
        {"the material changes",
         [&] {
             lit_->SetColor(Color{0.8f, 0.9f, 1.0f, 1.0f});
         },
         0, 0},
        {"and stays: made again", [] {}, 1, 0},
        {"copied", [] {}, 0, 1},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectSamePixels(step.name);
        EXPECT_EQ(counts_.imageRemakes, step.remakes) << step.name;
        EXPECT_EQ(counts_.imageReuses, step.reuses) << step.name;
    }
}

// A camera easing into its framing moves, holds a frame or two, moves again: an image made in
// each pause would be thrown away before it was used. It is made once the view has held a while.
TEST_F(KeptImageTest, AViewThatMovedIsKeptOnlyOnceItHasHeld) {
    constexpr int kHold = GlViewCache::kFramesHeldBeforeRemake;
    ExpectSamePixels("first frame");
    ExpectSamePixels("the first view has not moved: made");
    EXPECT_EQ(counts_.imageRemakes, 1u);
    for (int move = 1; move <= 4; ++move) {
        camera_.orthographicSize = 2.0f + 0.05f * static_cast<float>(move);
        for (int frame = 0; frame < kHold; ++frame) {
            ExpectSamePixels("easing in, move " + std::to_string(move));
            EXPECT_EQ(counts_.imageRemakes + counts_.imageReuses, 0u) << move << " " << frame;
        }
    }
    ExpectSamePixels("held: made");
    EXPECT_EQ(counts_.imageRemakes, 1u);
    ExpectSamePixels("copied");
    EXPECT_EQ(counts_.imageReuses, 1u);
    // Only the view's moves wait: a change of the picture itself is made again a frame later.
    picture_.offset[2].y += 0.2f;
    picture_.Rewrite(kept_, 2);
    ExpectSamePixels("a drawn triangle moves");
    ExpectSamePixels("moved and still: made");
    EXPECT_EQ(counts_.imageRemakes, 1u);
}

// A picture of few faces costs less to draw than the image does to copy; it is kept once it
// has grown enough.
TEST_F(KeptImageTest, APictureOfFewFacesIsDrawnThePlainWayUntilItGrows) {
    gl().SetKeptImageMinimumFaces(30);  // three prisms of eight faces are shown, four are kept
    for (int frame = 0; frame < 3; ++frame) {
        ExpectSamePixels("few faces");
        EXPECT_EQ(counts_.imageRemakes + counts_.imageReuses, 0u) << frame;
    }
    picture_.shown[1] = true;
    picture_.Rewrite(kept_, 1);
    ExpectSamePixels("grown");
    EXPECT_EQ(counts_.imageRemakes, 1u);
    ExpectSamePixels("kept");
    EXPECT_EQ(counts_.imageReuses, 1u);
}

// Whatever shader draws after the kept picture gets the test against its depth around its own
// fragment stage: each must still compile, and hide behind the picture and show in front of it.
TEST_F(KeptImageTest, EveryKindOfShaderAfterTheKeptPictureHidesBehindIt) {
    test::LogCapture log;
    const ShaderPtr own = Shader::Register(
        {"Test/OwnSurface",
         LitVertexSource(),
         LitFragmentVariant("vec4 SurfaceColor(vec4 c, vec2 uv) { return c.bgra; }\n"),
         {},
         {}});
    std::vector<MaterialPtr> materials = {lit_, unlit_, std::make_shared<Material>(own)};
    int pairs = 0;
    for (const MaterialPtr& front : materials) {
        for (const MaterialPtr& behind : materials) {
            penInFrontMaterial_ = &front;
            penBehindMaterial_ = &behind;
            const std::string pair = front->shader()->name() + " / " + behind->shader()->name();
            // A camera that moved: each pair starts from the plain way.
            camera_.orthographicSize = 2.0f + 0.01f * static_cast<float>(++pairs);
            for (int held = 0; held < GlViewCache::kFramesHeldBeforeRemake; ++held)
                ExpectSamePixels(pair + ": plain");
            for (const char* step : {"made", "copied"})
                ExpectSamePixels(pair + ": " + step);
            EXPECT_EQ(counts_.imageReuses, 1u) << pair;
        }
    }
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

}  // namespace
}  // namespace facet::engine
