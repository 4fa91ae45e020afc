#include "picture/triangle.h"

#include <array>
#include <cmath>
#include <limits>

#include "picture/mesh_utils.h"
#include "picture/stroke_frame_table.h"
#include "picture/utils_geometry.h"

namespace facet {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFrameTime = StrokeFrameTable::kFrameTime;
// Interior strokes overlap a little so that no gap shows between them.
constexpr float kStrokeSpacing = 0.9f;

// Truncates toward zero; a ratio beyond int range (or NaN) saturates instead of being undefined.
int StrokeCount(float ratio) {
    if (!(ratio >= 0.0f))
        return 0;
    if (ratio >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(ratio);
}

// Strokes longer than this many frames (almost five hours of drawing) are counted in closed
// form. Simulating them frame by frame would take as long, and far enough along a stroke one
// frame's step no longer moves the pen in single precision, so the simulation would never end.
constexpr float kMaxSimulatedFrames = StrokeFrameTable::kMaxSimulatedFrames;

// Adds the frames a pen spends on one stroke to `seconds`, simulated as the pen moves. A pen
// that does not move never finishes a stroke that has a length.
float AddStrokeTime(float seconds, float length, float step) {
    float travelled = 0.0f;
    if (!(travelled < length))
        return seconds;
    if (!(step > 0.0f))
        return std::numeric_limits<float>::infinity();
    const float frames = std::ceil(length / step);
    if (frames > kMaxSimulatedFrames)
        return seconds + frames * kFrameTime;
    while (travelled < length) {
        travelled += step;
        seconds += kFrameTime;
    }
    return seconds;
}

}  // namespace

Triangle::Triangle(engine::Node* obj)
    : GO(obj), mesh(std::make_shared<engine::Mesh>(MeshUtils::CreateMeshForTriangle())) {}

void Triangle::setVertecies(Vec3 a, Vec3 b, Vec3 c, Vec3 a2, Vec3 b2, Vec3 c2) {
    _a = a;
    _b = b;
    _c = c;
    _a2 = a2;
    _b2 = b2;
    _c2 = c2;
    const std::array<Vec2, 3> outline = {a.xy(), b.xy(), c.xy()};
    Area = Utils::CalcPolygonArea(outline);
    Center = (a + b + c) / 3.0f;
}

namespace {

// The strokes that fill a, b, c, each handed to `stroke(from, to, widenToward)` in drawing order;
// returns the fill origin. The pens' strokes and the estimate's stroke lengths both come from
// here, so that the two can never disagree by a bit.
template <typename StrokeSink>
Vec2 ForEachFillLine(Vec2 a, Vec2 b, Vec2 c, float penWidth, StrokeSink&& stroke) {
    const float dAB = Vec2::Distance(a, b);
    const float dAC = Vec2::Distance(a, c);
    const float dBC = Vec2::Distance(b, c);

    // P1 lies opposite the shortest side; ties (an equilateral triangle) fall to the last case.
    Vec2 p0, p1, p2;
    if (dAC < dAB && dAC < dBC) {
        p0 = a, p1 = b, p2 = c;
    } else if (dAB < dAC && dAB < dBC) {
        p0 = a, p1 = c, p2 = b;
    } else {
        p0 = b, p1 = a, p2 = c;
    }

    // The outline runs P1 -> P0 -> P2 -> P1 and ends where it began.
    stroke(p1, p0, p2);
    stroke(p0, p2, p1);
    stroke(p2, p1, p0);

    const Vec2 u = p2 - p1;
    const Vec2 v = p0 - p1;
    const bool uLonger = u.Magnitude() > v.Magnitude();
    const Vec2 longSide = uLonger ? u : v;
    const Vec2 shortSide = uLonger ? v : u;

    const int count = StrokeCount(longSide.Magnitude() / (penWidth * kStrokeSpacing));
    // Each interior stroke starts on the side where the previous one ended.
    for (int i = 1; i < count; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(count);
        const Vec2 p = p1 + longSide * f;
        const Vec2 q = p1 + shortSide * f;
        if (i % 2 == 1)
            stroke(q, p, p1);
        else
            stroke(p, q, p1);
    }
    return p1;
}

}  // namespace

Vec2 Triangle::GetFillLines(std::vector<PenLine>& list, Vec2 a, Vec2 b, Vec2 c, float penWidth) {
    return ForEachFillLine(a, b, c, penWidth, [&list](Vec2 from, Vec2 to, Vec2 toward) {
        list.emplace_back(from, to, toward, -1.0f);
    });
}

float Triangle::EstimateFillSeconds(StrokeFrameTable& frames, Vec2 a, Vec2 b, Vec2 c,
                                    float penWidth) {
    StrokeFrameTable::Tally tally;
    ForEachFillLine(a, b, c, penWidth, [&frames, &tally](Vec2 from, Vec2 to, Vec2) {
        frames.Add(tally, Vec2::Distance(from, to));
    });
    return frames.SecondsOf(tally);
}

Vec2 Triangle::GetFillLines(std::vector<PenLine>& list, float penWidth) const {
    return GetFillLines(list, _a.xy(), _b.xy(), _c.xy(), penWidth);
}

std::vector<PenLine> Triangle::GetAllFillLines(float penWidth) const {
    std::vector<PenLine> lines;
    GetFillLines(lines, penWidth);
    return lines;
}

float Triangle::EstimateFillTime(float penWidth, float penSpeed) const {
    return EstimateStrokesTime(GetAllFillLines(penWidth), penSpeed);
}

float Triangle::EstimateStrokesTime(std::span<const PenLine> strokes, float penSpeed) {
    const float step = penSpeed * kFrameTime;
    float seconds = 0.0f;
    for (const PenLine& line : strokes)
        seconds = AddStrokeTime(seconds, line.length, step);
    return seconds;
}

}  // namespace facet
