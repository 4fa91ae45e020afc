/*
 * Turns a text description of a pen tip into a list of solid parts, and such a list into one
 * coloured mesh. Load reads the resource and hands its text to Parse, which returns a whole list
 * or throws; Load turns that throw into a logged fault and an empty result. BuildMesh takes a list
 * from Parse or PlainPen and lets a helper per shape append to one MeshBuilder, whose Finish makes
 * the mesh. Sizes and numbers are checked in Parse alone, so BuildMesh relies on its caller for
 * sizes above 0. No state outlives a call.
 */
#include "drawing/pen_marker_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace facet {

using engine::Color;
using engine::Vec3;
using Kind = PenMarkerPart::Kind;

namespace {

// How finely round parts are cut: segments around a cone, cylinder or sphere, and a sphere's
// rings from pole to pole.
struct Roundness {
    int segments;
    int sphereRings;
};
constexpr Roundness kFine{16, 8};
// The stray worked out below uses pi / 8, half the angle of one of these 8 segments, so a change
// here must be carried there too.
constexpr Roundness kCoarse{8, 4};
// Sizes the index arrays in AddCap and AddCylinder, so no Roundness may have more segments than
// this.
constexpr int kMaxSegments = kFine.segments;
// The most a coarse outline strays from the fine one, as a share of the part's radius: both are
// inscribed in the part, the coarse one's edges come closest to its middle, r cos(pi / 8) out.
const float kCoarseStrayPerRadius = 1.0f - std::cos(std::numbers::pi_v<float> / 8.0f);
// The coarse form stands in while its outline stays this close to the fine one's.
constexpr float kCoarseStrayPixels = 0.25f;

// Splits at every single space, so two spaces in a row give an empty field and a trailing space
// gives an empty last one: "box 1 " becomes "box", "1" and "". The views point into `line` and
// live no longer than its text.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Equality is let through so that a space at the very end still yields its empty field.
    while (start <= line.size()) {
        const size_t end = line.find(' ', start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// The whole field must be a number: "1.5x" stops before the x and is refused, and so is an empty
// field. from_chars reads the same in every locale but accepts "inf" and "nan", hence the isfinite
// test.
bool ParseFloat(std::string_view text, float& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

std::optional<Kind> ParseKind(std::string_view text) {
    if (text == "cone")
        return Kind::Cone;
    if (text == "cylinder")
        return Kind::Cylinder;
    if (text == "box")
        return Kind::Box;
    if (text == "sphere")
        return Kind::Sphere;
    return std::nullopt;
}

// Collects the parts' vertices, colours and triangles.
class MeshBuilder {
  public:
    // Equal positions are not joined, so a cap and the wall it meets keep separate vertices along
    // their common rim.
    int Vertex(Vec3 p, Color c) {
        vertices_.push_back(p);
        colors_.push_back(c);
        return static_cast<int>(vertices_.size()) - 1;
    }
    // A triangle whose front faces away from `inside` (front faces wind clockwise as seen, so
    // the cross product of their edges points toward the viewer).
    void Triangle(int a, int b, int c, Vec3 inside) {
        const Vec3 pa = vertices_[static_cast<size_t>(a)];
        const Vec3 normal = Vec3::Cross(vertices_[static_cast<size_t>(b)] - pa,
                                        vertices_[static_cast<size_t>(c)] - pa);
        // From `inside` to the middle of the triangle. This tells the outer side only while
        // `inside` lies behind the face's plane, which holds for the centre of each of these
        // convex parts.
        const Vec3 outward =
            (pa + vertices_[static_cast<size_t>(b)] + vertices_[static_cast<size_t>(c)]) / 3.0f -
            inside;
        // Corners may come in either order. With `inside` at the origin, (0,0,-1), (1,0,-1),
        // (0,1,-1) give the normal (0,0,1) and an outward z of -1; the dot product is -1, so b and
        // c change places.
        if (Vec3::Dot(normal, outward) < 0.0f)
            std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    // Bounds and normals are worked out from the vertices and indices, so they come after the
    // setters.
    engine::Mesh Finish() {
        engine::Mesh mesh;
        mesh.SetVertices(vertices_);
        mesh.SetColors(colors_);
        mesh.SetIndices(indices_);
        mesh.RecalculateBounds();
        mesh.RecalculateNormals();
        return mesh;
    }

  private:
    std::vector<Vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<int32_t> indices_;
};

// Sizes are full widths, hence the halving. Segment 0 lies on +x and the angle grows toward +z:
// with 8 segments, segment 2 is at a quarter turn, straight out along z.
Vec3 OnEllipse(const PenMarkerPart& p, Roundness r, int segment, float y) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                        static_cast<float>(r.segments);
    return {p.centre.x + std::cos(angle) * p.size.x / 2.0f, y,
            p.centre.z + std::sin(angle) * p.size.z / 2.0f};
}

// A flat disc closing a cone or cylinder at height y.
void AddCap(MeshBuilder& m, const PenMarkerPart& p, Roundness r, float y) {
    // The cap is a fan around a middle vertex. Passing the part's centre as the inside makes a top
    // cap face up and a bottom cap face down without a separate case.
    const int centre = m.Vertex({p.centre.x, y, p.centre.z}, p.color);
    int ring[kMaxSegments];
    for (int s = 0; s < r.segments; ++s)
        ring[s] = m.Vertex(OnEllipse(p, r, s, y), p.color);
    for (int s = 0; s < r.segments; ++s)
        m.Triangle(centre, ring[s], ring[(s + 1) % r.segments], p.centre);
}

// Builds cones too: with `pointedBottom` the lower ring shrinks to one apex and the bottom needs
// no cap. At 16 segments a cone takes 32 triangles and a cylinder 64.
void AddCylinder(MeshBuilder& m, const PenMarkerPart& p, Roundness r, bool pointedBottom) {
    const float bottom = p.centre.y - p.size.y / 2.0f;
    const float top = p.centre.y + p.size.y / 2.0f;
    // For a cone `lower` stays unset and for a cylinder `apex` is -1; the wall loop reads each
    // only in its own branch.
    int upper[kMaxSegments], lower[kMaxSegments];
    for (int s = 0; s < r.segments; ++s)
        upper[s] = m.Vertex(OnEllipse(p, r, s, top), p.color);
    const int apex = pointedBottom ? m.Vertex({p.centre.x, bottom, p.centre.z}, p.color) : -1;
    if (!pointedBottom)
        for (int s = 0; s < r.segments; ++s)
            lower[s] = m.Vertex(OnEllipse(p, r, s, bottom), p.color);
    for (int s = 0; s < r.segments; ++s) {
        // Wraps the last segment back to 0, which closes the wall.
        const int next = (s + 1) % r.segments;
        if (pointedBottom) {
            m.Triangle(apex, upper[s], upper[next], p.centre);
        } else {
            // Each wall piece is a quad, cut along the diagonal from lower[s] to upper[next].
            m.Triangle(lower[s], upper[s], upper[next], p.centre);
            m.Triangle(lower[s], upper[next], lower[next], p.centre);
        }
    }
    AddCap(m, p, r, top);
    if (!pointedBottom)
        AddCap(m, p, r, bottom);
}

// Each face gets four vertices of its own, 24 in all, so no corner is shared between faces that
// meet at an edge.
void AddBox(MeshBuilder& m, const PenMarkerPart& p) {
    const Vec3 h = p.size / 2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // The face's two in-plane axes.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            int corner[4];
            for (int k = 0; k < 4; ++k) {
                float c[3];
                c[axis] = side;
                // Walks around the face: (-,-), (+,-), (+,+), (-,+) for k from 0 to 3. Corners 0
                // and 2 are therefore opposite, and the two triangles below share that diagonal.
                c[u] = (k == 1 || k == 2) ? 1.0f : -1.0f;
                c[v] = k >= 2 ? 1.0f : -1.0f;
                corner[k] = m.Vertex(p.centre + Vec3(c[0] * h.x, c[1] * h.y, c[2] * h.z), p.color);
            }
            m.Triangle(corner[0], corner[1], corner[2], p.centre);
            m.Triangle(corner[0], corner[2], corner[3], p.centre);
        }
    }
}

void AddSphere(MeshBuilder& m, const PenMarkerPart& p, Roundness round) {
    const int segments = round.segments;
    const int rings = round.sphereRings;
    std::vector<int> grid;
    // Rows run from the top pole to the bottom one, both included, so the fine cut makes 9 rows of
    // 16 vertices. A pole row holds the same point once per segment.
    for (int r = 0; r <= rings; ++r) {
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) /
                                static_cast<float>(segments);
            const Vec3 unit(std::sin(polar) * std::cos(angle), std::cos(polar),
                            std::sin(polar) * std::sin(angle));
            grid.push_back(m.Vertex(p.centre + Vec3::Scale(unit, p.size / 2.0f), p.color));
        }
    }
    // The segment wraps around, so s + 1 may be passed for the last one; the row does not wrap.
    const auto at = [&grid, segments](int r, int s) {
        return grid[static_cast<size_t>(r * segments + s % segments)];
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // At a pole one of the quad's two triangles has its edge along the pole row and no
            // real area. This test drops it at the top, the next one at the bottom, leaving 16 *
            // 14 = 224 triangles in the fine cut.
            if (r > 0)
                m.Triangle(at(r, s), at(r, s + 1), at(r + 1, s), p.centre);
            if (r < rings - 1)
                m.Triangle(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), p.centre);
        }
    }
}

}  // namespace

// All or nothing: the first fault throws and the parts read so far are dropped.
std::vector<PenMarkerPart> PenMarkerModel::Parse(std::string_view text, std::string_view source) {
    std::vector<PenMarkerPart> parts;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before notes and empty lines are skipped, so the number in a fault matches the
        // line in the file.
        ++lineNumber;
        // Drops the carriage return of a file saved with Windows line ends, which would otherwise
        // stick to the colour field.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Only a '#' in the first column marks a note. An indented one, or a line of spaces, goes
        // on to the field check and fails there.
        if (line.empty() || line.front() == '#')
            continue;
        const auto fail = [&](std::string_view fault) {
            return PenMarkerModelError(fmt::format("{}, line {}: {}", source, lineNumber, fault));
        };
        const std::vector<std::string_view> f = SplitFields(line);
        if (f.size() != 8)
            throw fail(fmt::format("{} fields, 8 expected (kind width height depth x y z colour)",
                                   f.size()));
        PenMarkerPart part;
        const auto kind = ParseKind(f[0]);
        if (!kind)
            throw fail(fmt::format("unknown part \"{}\"", f[0]));
        part.kind = *kind;
        float v[6];
        for (int i = 0; i < 6; ++i) {
            if (!ParseFloat(f[static_cast<size_t>(i + 1)], v[i]))
                throw fail(fmt::format("\"{}\" is not a number", f[static_cast<size_t>(i + 1)]));
            if (std::fabs(v[i]) > kMaxExtent)
                throw fail(fmt::format("{} is beyond {} marker units", v[i], kMaxExtent));
        }
        // A size of 0 would put the centre in the plane of some faces, and Triangle could not tell
        // their outer side.
        if (v[0] <= 0.0f || v[1] <= 0.0f || v[2] <= 0.0f)
            throw fail("sizes must be above 0");
        part.size = {v[0], v[1], v[2]};
        part.centre = {v[3], v[4], v[5]};
        // The length and the '#' are tested first, so only the seven-character form reaches the
        // colour parser.
        if (f[7].size() != 7 || f[7].front() != '#' || !Color::TryParseHtml(f[7], part.color))
            throw fail(fmt::format("\"{}\" is not a colour #RRGGBB", f[7]));
        // Tested before adding, so exactly kMaxParts parts are accepted and the next one throws.
        if (parts.size() >= kMaxParts)
            throw fail(fmt::format("more than {} parts", kMaxParts));
        parts.push_back(part);
    }
    // A file of nothing but notes is a fault as well; it belongs to no line, so the message gives
    // none.
    if (parts.empty())
        throw PenMarkerModelError(fmt::format("{}: no parts", source));
    return parts;
}

std::optional<std::vector<PenMarkerPart>> PenMarkerModel::Load(std::string_view iconName) {
    const std::string path = fmt::format("{}{}.txt", kFolder, iconName);
    // The icon name goes into the path as it came, so the path is checked before any file is
    // looked for.
    if (!engine::Resources::IsSafePath(path))
        return std::nullopt;
    const auto text = engine::Resources::LoadText(path);
    if (!text)
        return std::nullopt;
    // Only a malformed look is caught and logged here; another kind of exception passes to the
    // caller.
    try {
        return Parse(*text, path);
    } catch (const PenMarkerModelError& e) {
        engine::Log::Error("{}; the pen gets a plain look", e.what());
        return std::nullopt;
    }
}

std::vector<PenMarkerPart> PenMarkerModel::PlainPen(Color body) {
    const Color graphite{0.23f, 0.23f, 0.23f, 1.0f};
    const Color wood{0.91f, 0.77f, 0.54f, 1.0f};
    // The parts overlap a little along y: the tip runs from 0 to 0.25, the wood from 0.175 to
    // 0.725, the body from 0.7 to 2.9. At 0.25 the wood is about 0.034 in radius against the tip's
    // 0.08, so its point stays hidden inside the tip.
    return {
        {Kind::Cone, {0.16f, 0.25f, 0.16f}, {0.0f, 0.125f, 0.0f}, graphite},
        {Kind::Cone, {0.5f, 0.55f, 0.5f}, {0.0f, 0.45f, 0.0f}, wood},
        {Kind::Cylinder, {0.5f, 2.2f, 0.5f}, {0.0f, 1.8f, 0.0f}, body},
    };
}

// Parts are appended one after another and not merged where they overlap.
engine::Mesh PenMarkerModel::BuildMesh(std::span<const PenMarkerPart> parts, Detail detail) {
    const Roundness r = detail == Detail::Fine ? kFine : kCoarse;
    MeshBuilder m;
    for (const PenMarkerPart& p : parts) {
        switch (p.kind) {
            case Kind::Cone:
                AddCylinder(m, p, r, true);
                break;
            case Kind::Cylinder:
                AddCylinder(m, p, r, false);
                break;
            case Kind::Box:
                AddBox(m, p);
                break;
            case Kind::Sphere:
                AddSphere(m, p, r);
                break;
        }
    }
    return m.Finish();
}

// The widest round part decides, as its outline strays most. For PlainPen the radius is 0.25, so
// the limit is 0.25 / (0.25 * 0.076), about 13 pixels per unit.
float PenMarkerModel::CoarseBelowPixelsPerUnit(std::span<const PenMarkerPart> parts) {
    float radius = 0.0f;
    for (const PenMarkerPart& p : parts) {
        if (p.kind == Kind::Box)
            continue;
        radius = std::max({radius, p.size.x / 2.0f, p.size.z / 2.0f});
        // A sphere is cut from pole to pole too, 4 coarse rings over half a turn, the same 45
        // degrees as a segment, so its height counts like its width.
        if (p.kind == Kind::Sphere)
            radius = std::max(radius, p.size.y / 2.0f);
    }
    return radius > 0.0f ? kCoarseStrayPixels / (radius * kCoarseStrayPerRadius) : 0.0f;
}

}  // namespace facet
