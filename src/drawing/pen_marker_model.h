#pragma once
// The look of a pen tip: a few solid parts (cones, cylinders, boxes, spheres) in marker units,
// the writing tip at the origin and the pen running up the y axis. Looks are content, one text
// file per pen type, "pen_markers/<icon name>.txt":
//
//     # notes and empty lines are skipped
//     kind width height depth x y z colour       (one part per line)
//
// kind is cone, cylinder, box or sphere; width, height, depth its size along x, y, z (a cone or
// cylinder stands along y, a cone narrowing to a point at the bottom); x, y, z its centre;
// colour "#RRGGBB".

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/render/mesh.h"

namespace facet {

class PenMarkerModelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PenMarkerPart {
    enum class Kind { Cone, Cylinder, Box, Sphere };
    Kind kind = Kind::Box;
    engine::Vec3 size;
    engine::Vec3 centre;
    engine::Color color;
};

class PenMarkerModel {
  public:
    PenMarkerModel() = delete;

    static constexpr std::string_view kFolder = "pen_markers/";
    // Sizes and positions beyond this many marker units are refused as damaged data.
    static constexpr float kMaxExtent = 100.0f;
    static constexpr size_t kMaxParts = 64;

    // Throws PenMarkerModelError naming `source`, the line and the fault.
    static std::vector<PenMarkerPart> Parse(std::string_view text, std::string_view source);
    // The parts of a pen type's look; nothing when the file is missing, and nothing (with the
    // fault logged) when it is malformed, so the caller can fall back to a plain look.
    static std::optional<std::vector<PenMarkerPart>> Load(std::string_view iconName);
    // A plain pen in the given body colour, for pen types without a look of their own.
    static std::vector<PenMarkerPart> PlainPen(engine::Color body);
    // How finely the round parts are cut: the look's own form, or a coarse one with half the
    // segments for where the pen shows small.
    enum class Detail { Fine, Coarse };
    // One mesh of all parts, each part's faces pointing outward.
    static engine::Mesh BuildMesh(std::span<const PenMarkerPart> parts,
                                  Detail detail = Detail::Fine);
    // While one marker unit spans fewer pixels than this, the coarse form's outline stays within
    // a quarter of a pixel of the fine one's; 0 when the parts have nothing round to coarsen.
    static float CoarseBelowPixelsPerUnit(std::span<const PenMarkerPart> parts);
};

}  // namespace facet
