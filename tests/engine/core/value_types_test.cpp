/*
 * Checks the small value types the engine computes with: vectors, quaternions, matrices, colours,
 * bounds, random numbers, the frame clock and mesh data. Most expected values can be worked out by
 * hand and are compared with a tolerance where rounding may creep in. The tests also fix
 * conventions such as rotation order, triangle winding and open or closed ranges. The frame clock
 * is shared static state, so its test resets it before and after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/mat4.h"
#include "engine/core/quat.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"

namespace facet::engine {
namespace {

// Compares each component on its own, so eps limits the error per axis and not the distance
// between the points.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A vector of length 1e-6 counts as zero and is not scaled up to unit length. The last case has
// length 5, so 3 and 4 become 0.6 and 0.8.
TEST(Vectors, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2());
    EXPECT_EQ(Vec3(0, 0, 1e-6f).Normalized(), Vec3());
    ExpectNear(Vec3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f});
}

// Both argument orders are tried because a plain comparison with NaN is false, which would make
// the result depend on which side holds it. Only when both sides are NaN does the result stay NaN.
TEST(Vectors, MinAndMaxTakeEachComponentAndLetANanGiveWay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3 a{1.0f, nan, -2.0f};
    const Vec3 b{3.0f, 4.0f, nan};
    for (const Vec3 v : {Vec3::Min(a, b), Vec3::Min(b, a)}) {
        EXPECT_EQ(v.x, 1.0f);
        EXPECT_EQ(v.y, 4.0f);
        EXPECT_EQ(v.z, -2.0f);
    }
    for (const Vec3 v : {Vec3::Max(a, b), Vec3::Max(b, a)}) {
        EXPECT_EQ(v.x, 3.0f);
        EXPECT_EQ(v.y, 4.0f);
        EXPECT_EQ(v.z, -2.0f);
    }
    EXPECT_TRUE(std::isnan(Vec3::Max(Vec3{nan, 0, 0}, Vec3{nan, 0, 0}).x));
}

TEST(Quaternions, EulerAppliesZThenXThenY) {
    // 90 degrees about y turns +x into -z; about x turns +y into +z.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Right(), {0, 0, -1});
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Up(), {0, 0, 1});
    // z first, then x: +x -> +y (z turn) -> +z (x turn).
    ExpectNear(Quat::Euler(90, 0, 90) * Vec3::Right(), {0, 0, 1});
}

// The rotations are compared and not the angles, since different Euler triples can describe the
// same rotation. The error allowed is 0.05 degrees.
TEST(Quaternions, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 5, 0}, Vec3{0, 180, 45}, Vec3{80, 300, 200}}) {
        const Quat q = Quat::Euler(e);
        const Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

// Factors beyond 0 to 1 must stop at the ends: 2 gives b and -1 gives a. Halfway through a 90
// degree turn is 45 degrees from the start.
TEST(Quaternions, SlerpClampsAndReachesTheEnds) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::Euler(0, 90, 0);
    EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, 2.0f), b), 0.01f);
    EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, -1.0f), a), 0.01f);
    EXPECT_NEAR(Quat::Angle(Quat::Slerp(a, b, 0.5f), a), 45.0f, 0.01f);
}

TEST(Matrices, TrsAndInverse) {
    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then turn, then move: {1,0,0} becomes {2,0,0}, the turn about y makes it {0,0,-2},
    // and adding {1,2,3} gives {1,2,1}.
    ExpectNear(m.MultiplyPoint({1, 0, 0}), {1, 2, 1});
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({0.5f, -1, 4})), {0.5f, -1, 4});
    ExpectNear(m.LossyScale(), {2, 2, 2});
}

TEST(Colors, ParsesHtmlForms) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}}, {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
        {"#fff", true, {1, 1, 1, 1}},    {"white", true, {1, 1, 1, 1}},
        {"Red", true, {1, 0, 0, 1}},     {"#12345", false, {}},
        {"#GG0000", false, {}},          {"", false, {}},
        {"notacolour", false, {}},
    };
    for (const auto& c : cases) {
        // Starts from a colour that no case expects, so a failed parse that wrote to its output
        // would be noticed.
        Color out{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(Color::TryParseHtml(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(out.r, c.expected.r, 1e-6f) << c.text;
            EXPECT_NEAR(out.g, c.expected.g, 1e-6f) << c.text;
            EXPECT_NEAR(out.b, c.expected.b, 1e-6f) << c.text;
            EXPECT_NEAR(out.a, c.expected.a, 1e-6f) << c.text;
        } else {
            EXPECT_EQ(out, Color(0.25f, 0.25f, 0.25f, 0.25f)) << "untouched on failure";
        }
    }
}

// Hue runs from 0 to 1 for the full circle, so cyan at 180 degrees is 0.5. Saturation above 1 is
// not clamped: at hue 0, green is 1 * (1 - 1.5) = -0.5.
TEST(Colors, HsvRoundTripAndUnclampedSaturation) {
    float h, s, v;
    Color::RGBToHSV({1, 0, 0, 1}, h, s, v);
    EXPECT_FLOAT_EQ(h, 0.0f);
    Color::RGBToHSV({0, 1, 1, 1}, h, s, v);
    EXPECT_FLOAT_EQ(h, 0.5f);
    const Color c = Color::HSVToRGB(0.25f, 0.6f, 0.8f);
    Color::RGBToHSV(c, h, s, v);
    EXPECT_NEAR(h, 0.25f, 1e-5f);
    EXPECT_NEAR(s, 0.6f, 1e-5f);
    EXPECT_NEAR(v, 0.8f, 1e-5f);
    EXPECT_LT(Color::HSVToRGB(0.0f, 1.5f, 1.0f).g, 0.0f);
}

// The arguments are centre and size, so a spans -1 to 1 on x and b spans 1 to 3, sharing the face
// at x = 1. c starts at 1.01 and misses it. Adding the point {5,0,0} moves only the upper x bound.
TEST(BoundsBox, ClosedIntersectionAndEncapsulation) {
    Bounds a({0, 0, 0}, {2, 2, 2});
    Bounds b({2, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(b));  // touching faces count
    Bounds c({2.01f, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(a.Intersects(c));
    a.Encapsulate(Vec3{5, 0, 0});
    ExpectNear(a.max(), {5, 1, 1});
    ExpectNear(a.min(), {-1, -1, -1});
}

// The integer range leaves out its upper bound, while the float check admits both ends. An empty
// integer range such as 3 to 3 gives its lower bound.
TEST(RandomSource, SeededSequencesRepeatAndStayInRange) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.Range(0.01f, 0.05f);
        EXPECT_EQ(f, b.Range(0.01f, 0.05f));
        EXPECT_GE(f, 0.01f);
        EXPECT_LE(f, 0.05f);
        const int n = a.Range(5, 8);
        EXPECT_EQ(n, b.Range(5, 8));
        EXPECT_GE(n, 5);
        EXPECT_LT(n, 8);
        EXPECT_NEAR(a.OnUnitSphere().Magnitude(), 1.0f, 1e-4f);
        // The result is dropped; the call keeps b at the same place in the sequence as a.
        b.OnUnitSphere();
    }
    EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(RandomSource, SkippingAPointOnTheSphereLeavesTheSequenceAsDrawingItWould) {
    Random drawn(7), skipped(7);
    for (int i = 0; i < 100; ++i) {
        // Comparing the next raw number after each pair shows that drawing and skipping use up the
        // same amount of the sequence.
        drawn.OnUnitSphere();
        skipped.SkipOnUnitSphere();
        ASSERT_EQ(drawn.NextU64(), skipped.NextU64()) << i;
    }
}

TEST(FrameClock, FixedStepAndTimeScale) {
    // With a fixed step set, the 5 seconds passed to each frame are ignored and every frame lasts
    // 1/60 s.
    Time::SetFixedStep(1.0f / 60.0f);
    Time::Reset();
    for (int i = 0; i < 60; ++i)
        Time::BeginFrame(5.0);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    // The scale applies at once, without a new frame, and leaves the unscaled time alone.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    Time::SetTimeScale(1.0f);
    Time::SetFixedStep(std::nullopt);
    Time::Reset();
    // Without a fixed step the real duration counts, but it is capped at kMaxFrameSeconds.
    Time::BeginFrame(10.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxFrameSeconds);
    Time::Reset();
}

TEST(MeshData, FlatNormalsFaceTheViewerForClockwiseTriangles) {
    // Seen from the camera (at negative z, looking toward +z) a, b, c run clockwise.
    Mesh m;
    // With these points (b - a) x (c - a) = {0,1,0} x {1,0,0} = {0,0,-1}, which points at the
    // camera.
    const Vec3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const int32_t idx[] = {0, 1, 2};
    m.SetVertices(v);
    m.SetIndices(idx);
    const uint64_t before = m.version();
    m.RecalculateNormals();
    m.RecalculateBounds();
    EXPECT_GT(m.version(), before);
    ExpectNear(m.normals()[0], {0, 0, -1});
    ExpectNear(m.bounds().size(), {1, 1, 0});
}

}  // namespace
}  // namespace facet::engine
