/*
 * Checks pen markers from their text description to their behaviour in a scene. The first tests
 * need no scene: text is parsed into parts, parts become a mesh, and the fine and coarse meshes
 * are compared. The later ones use the drawing fixture to add markers to a pen template, show and
 * hide them, and colour and time their particle effects. Order counts there: an effect goes on the
 * template before a picture is loaded, because the pens are clones of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "drawing/pen_marker.h"
#include "drawing/pen_marker_model.h"
#include "drawing/play_particles_at_time.h"
#include "drawing/set_particles_color_to_pens_color.h"
#include "drawing_fixture.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/node.h"
#include "support/log_capture.h"

namespace facet::test {
namespace {

using engine::Vec3;

// The text mixes a note, a blank line, a CRLF ending and a plain LF ending. The carriage return
// has to be dropped, or it would stick to the colour field.
TEST(PenMarkerModel, ReadsPartsAndSkipsNotes) {
    const auto parts = PenMarkerModel::Parse(
        "# a pen\n\ncone 0.2 0.3 0.2 0 0.15 0 #102030\r\nsphere 1 1 1 0 2 0 #ffffff\n", "p.txt");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].kind, PenMarkerPart::Kind::Cone);
    EXPECT_EQ(parts[0].size, (Vec3{0.2f, 0.3f, 0.2f}));
    EXPECT_EQ(parts[0].centre, (Vec3{0.0f, 0.15f, 0.0f}));
    EXPECT_NEAR(parts[0].color.g, 32.0f / 255.0f, 1e-6f);
    EXPECT_EQ(parts[1].kind, PenMarkerPart::Kind::Sphere);
}

TEST(PenMarkerModel, FaultsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // The first text lacks its colour and so has 7 fields instead of 8. A nan needs its own case
    // because C++ number readers such as strtof accept the word.
    const Case cases[] = {
        {"cone 1 1 1 0 0 0\n", "line 1: 7 fields"},
        {"# note\npyramid 1 1 1 0 0 0 #ffffff\n", "line 2: unknown part \"pyramid\""},
        {"box 1 x 1 0 0 0 #ffffff\n", "\"x\" is not a number"},
        {"box 1 nan 1 0 0 0 #ffffff\n", "\"nan\" is not a number"},
        {"box 1 0 1 0 0 0 #ffffff\n", "sizes must be above 0"},
        {"box 1 1 1 0 1e9 0 #ffffff\n", "beyond"},
        {"box 1 1 1 0 0 0 red\n", "\"red\" is not a colour"},
        {"# only notes\n", "no parts"},
    };
    for (const Case& c : cases) {
        try {
            PenMarkerModel::Parse(c.text, "pen_markers/bad.txt");
            // Reached only if Parse returns; without it a bad text that is accepted would pass,
            // since the checks sit in the catch block.
            ADD_FAILURE() << c.text;
        } catch (const PenMarkerModelError& e) {
            EXPECT_NE(std::string(e.what()).find("pen_markers/bad.txt"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

// These shapes are convex, so a face points outward when its normal agrees with the direction from
// the part's centre to the middle of the triangle. Zero is allowed, which lets through a triangle
// collapsed to no area.
TEST(PenMarkerModel, EveryFacePointsOutOfItsPart) {
    using Kind = PenMarkerPart::Kind;
    for (const Kind kind : {Kind::Cone, Kind::Cylinder, Kind::Box, Kind::Sphere}) {
        const PenMarkerPart part{kind, {1.0f, 2.0f, 1.0f}, {0.0f, 3.0f, 0.0f}, {1, 0, 0, 1}};
        const engine::Mesh mesh = PenMarkerModel::BuildMesh(std::span(&part, 1));
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        ASSERT_FALSE(idx.empty());
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vec3 a = v[static_cast<size_t>(idx[i])], b = v[static_cast<size_t>(idx[i + 1])],
                       c = v[static_cast<size_t>(idx[i + 2])];
            const Vec3 normal = Vec3::Cross(b - a, c - a);
            EXPECT_GE(Vec3::Dot(normal, (a + b + c) / 3.0f - part.centre), 0.0f)
                << static_cast<int>(kind) << " triangle " << i / 3;
        }
        EXPECT_NEAR(mesh.bounds().size().y, 2.0f, 1e-4f);
        EXPECT_EQ(mesh.colors().size(), v.size());
    }
    // A cone narrows to its point at the bottom.
    const PenMarkerPart cone{Kind::Cone, {1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1, 1, 1, 1}};
    // Height 2 around centre 1 puts the point at y 0, so the vertices below 0.01 are those of the
    // point and must lie on the axis.
    const engine::Mesh mesh = PenMarkerModel::BuildMesh(std::span(&cone, 1));
    for (const Vec3 p : mesh.vertices()) {
        if (p.y < 0.01f) {
            EXPECT_LT(std::abs(p.x) + std::abs(p.z), 1e-5f);
        }
    }
}

// The coarse form stands in for the fine one where the pen shows small: it must keep the fine
// form's corners and size, so its outline only ever cuts inside the fine one, and have fewer faces.
TEST(PenMarkerModel, CoarseFormKeepsTheFineOnesCornersWithFewerFaces) {
    using Kind = PenMarkerPart::Kind;
    using Detail = PenMarkerModel::Detail;
    for (const Kind kind : {Kind::Cone, Kind::Cylinder, Kind::Sphere}) {
        const PenMarkerPart part{kind, {0.5f, 2.0f, 0.3f}, {0.1f, 1.5f, -0.2f}, {1, 0, 0, 1}};
        const engine::Mesh fine = PenMarkerModel::BuildMesh(std::span(&part, 1));
        const engine::Mesh coarse = PenMarkerModel::BuildMesh(std::span(&part, 1), Detail::Coarse);
        // Cross-multiplied to stay in whole numbers: the coarse form must have fewer than two
        // thirds of the fine one's indices.
        EXPECT_LT(coarse.indices().size() * 3, fine.indices().size() * 2) << static_cast<int>(kind);
        EXPECT_EQ(coarse.bounds().size(), fine.bounds().size()) << static_cast<int>(kind);
        for (const Vec3 p : coarse.vertices()) {
            const bool onFine = std::find(fine.vertices().begin(), fine.vertices().end(), p) !=
                                fine.vertices().end();
            EXPECT_TRUE(onFine) << static_cast<int>(kind) << " " << p.x << " " << p.y << " " << p.z;
        }
    }
    // The widest round part sets the size: at it the coarse outline strays a quarter pixel.
    const std::vector<PenMarkerPart> pen = PenMarkerModel::PlainPen({1, 1, 1, 1});
    // An eight-sided outline strays from a circle of radius r by r * (1 - cos(pi / 8)) in the
    // middle of a side. With r 0.25 that is about 0.019 units, so a quarter pixel is reached at
    // about 13.1 pixels per unit.
    const float below = PenMarkerModel::CoarseBelowPixelsPerUnit(pen);
    EXPECT_NEAR(below * 0.25f * (1.0f - std::cos(std::numbers::pi_v<float> / 8.0f)), 0.25f, 1e-4f);
    const PenMarkerPart box{Kind::Box, {1, 1, 1}, {0, 0, 0}, {1, 1, 1, 1}};
    EXPECT_EQ(PenMarkerModel::CoarseBelowPixelsPerUnit(std::span(&box, 1)), 0.0f)
        << "nothing round, nothing to coarsen";
}

using PenMarkerSceneTest = DrawingTest;

// One name has a good file, one a file with too few fields and one no file, yet three markers are
// added: the last two get the plain pen. A second call finds the names already there and adds
// none.
TEST_F(PenMarkerSceneTest, LooksComeFromTheContentFilesOrFallBackToAPlainPen) {
    TempDir resources;
    std::filesystem::create_directories(resources.path() / "pen_markers");
    std::ofstream(resources.path() / "pen_markers" / "fancy.txt") << "box 1 1 1 0 0.5 0 #ff0000\n";
    std::ofstream(resources.path() / "pen_markers" / "broken.txt") << "box 1 1\n";
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(resources.path());
    LogCapture log;
    engine::World world;
    engine::Node* penTemplate = world.CreateNode("PenTemplate");
    const std::vector<std::string> names = {"fancy", "broken", "missing"};
    EXPECT_EQ(PenMarkerFactory::AddMarkers(*penTemplate, names, material_), 3);
    EXPECT_EQ(PenMarkerFactory::AddMarkers(*penTemplate, names, material_), 0);
    // The root is global, so it goes back as soon as both calls are done; the checks below need
    // only the nodes already built.
    engine::Resources::SetRoot(previous);
    EXPECT_TRUE(log.ContainsError("pen_markers/broken.txt, line 1"));
    const auto meshOf = [penTemplate](const std::string& name) {
        return penTemplate->Find(name + "/Model")->GetComponent<engine::MeshFilter>()->mesh();
    };
    EXPECT_EQ(meshOf("fancy")->vertices().size(), 24u) << "one box";
    // Round looks bring a coarse form for when they show small; a clone (every pen is one of
    // the template) shares it.
    const auto filterOf = [penTemplate](const std::string& name) {
        return penTemplate->Find(name + "/Model")->GetComponent<engine::MeshFilter>();
    };
    EXPECT_EQ(filterOf("fancy")->coarse(), nullptr);
    ASSERT_NE(filterOf("missing")->coarse(), nullptr);
    EXPECT_LT(filterOf("missing")->coarse()->indices().size(), meshOf("missing")->indices().size());
    // Copying the filter stands in for cloning a pen. The same pointer must come out, so that many
    // pens hold one coarse mesh, and the pixel limit has to come along with it.
    const engine::MeshFilter copy(*filterOf("missing"));
    EXPECT_EQ(copy.coarse(), filterOf("missing")->coarse());
    EXPECT_GT(copy.coarseBelowPixelsPerUnit(), 0.0f);
    EXPECT_EQ(meshOf("broken")->vertices().size(), meshOf("missing")->vertices().size());
    EXPECT_NE(penTemplate->Find("fancy")->GetComponent<PenMarker>(), nullptr);
    // The pen leans toward the viewer (negative z) from its tip at the origin.
    const engine::Node* model = penTemplate->Find("missing/Model");
    EXPECT_LT(model->TransformPoint({0.0f, 3.0f, 0.0f}).z, -1.0f);
    EXPECT_GT(model->TransformPoint({0.0f, 3.0f, 0.0f}).y, 1.0f);
}

// Both keys hold the same zero angles, so the clip moves nothing and only gives the animator a
// cycle of the wanted length.
std::shared_ptr<const engine::AnimationClip> LoopClip(float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "idle";
    clip->length = length;
    clip->loop = true;
    clip->tracks.push_back(engine::AnimationTrack::Vector(
        "", engine::AnimProperty::LocalEuler, {{0.0f, Vec3::Zero()}, {length, Vec3::Zero()}}));
    return clip;
}

// A marker shows when it is either of the two passed to UpdateActiveState, and hides when it is
// neither. The same call sets the animation speed, so the changed speed-up flag is seen after the
// next call.
TEST_F(PenMarkerSceneTest, ShownMarkerRestartsItsAnimationAndFollowsTheSpeedUp) {
    engine::Node* marker = world_->CreateNode("marker");
    auto* animator = marker->AddComponent<engine::Animator>();
    animator->AddState("idle", LoopClip(1.0f));
    animator->SetDefaultState("idle");
    auto* penMarker = marker->AddComponent<PenMarker>();
    EXPECT_EQ(penMarker->animator, animator);
    marker->SetActive(false);
    penMarker->UpdateActiveState(penMarker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(animator->speed(), 1.0f);
    Upgrades::Instance().Is2xSpeed = true;
    penMarker->UpdateActiveState(nullptr, penMarker);
    EXPECT_EQ(animator->speed(), 2.0f);
    penMarker->UpdateActiveState(nullptr, nullptr);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(PenMarkerSceneTest, PenEffectTakesTheColourOfTheTriangleBeingDrawn) {
    engine::ParticleSystem* effect = nullptr;
    {
        engine::World::BuildScope scope(*world_);
        engine::Node* fx = picture_->node()->Find("PenTemplate")->CreateChild("Sparkle");
        effect = fx->AddComponent<engine::ParticleSystem>();
        effect->startColor = {1.0f, 1.0f, 1.0f, 0.4f};
        fx->AddComponent<SetParticlesColorToPensColor>();
    }
    PictureFile file = RowPicture(0);
    file.triangles.push_back(FileTriangle({0, 0}, {6, 0}, {0, 5}, 0, 0, {0.1f, 0.2f, 0.3f, 1.0f}));
    Load(file, Def());
    Frames(3);
    const Pen* pen = Pens().at(0);
    ASSERT_NE(pen->currentTriangle(), nullptr);
    auto* colouring = pen->node()->Find("Sparkle")->GetComponent<SetParticlesColorToPensColor>();
    ASSERT_NE(colouring, nullptr);
    EXPECT_EQ(colouring->pen, pen);
    const engine::Color c = colouring->particles->startColor;
    // Red, green and blue come from the triangle, while the alpha stays the effect's own 0.4
    // instead of the triangle's 1.0.
    EXPECT_EQ(c, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_NE(colouring->particles, effect) << "the clone colours its own effect";
}

TEST_F(PenMarkerSceneTest, EffectStartsOncePerAnimationCycle) {
    engine::ParticleSystem* effect = nullptr;
    engine::Animator* animator = nullptr;
    {
        engine::World::BuildScope scope(*world_);
        engine::Node* holder = world_->CreateNode("Animated");
        animator = holder->AddComponent<engine::Animator>();
        animator->AddState("idle", LoopClip(0.5f));
        animator->SetDefaultState("idle");
        engine::Node* fx = holder->CreateChild("Burst");
        effect = fx->AddComponent<engine::ParticleSystem>();
        // Without play on awake, the first start is the timed one. Without looping, and at 0.05 s
        // long, the effect ends well before it is due again, which lets the count see separate
        // starts.
        effect->playOnAwake = false;
        effect->looping = false;
        effect->duration = 0.05f;
        // Off the frame grid: a frame landing exactly on the time would not count as passing it.
        fx->AddComponent<PlayParticlesAtTime>()->PlayTime = 0.41f;
    }
    int starts = 0;
    bool wasPlaying = false;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: three cycles of 0.5 s
        ASSERT_GE(animator->GetCurrentStateNormalizedTime(), 0.0f);
        Frames(1);
        // A start is counted only when playing follows a frame that was not playing; at 1/60 s a
        // frame the burst spans about three frames and must count once.
        if (effect->IsPlaying() && !wasPlaying)
            ++starts;
        wasPlaying = effect->IsPlaying();
    }
    EXPECT_EQ(starts, 3);
}

}  // namespace
}  // namespace facet::test
