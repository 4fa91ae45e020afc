/*
 * Builds marker children under a pen template, each a PenMarker node with a tilted "Model" child
 * that holds the mesh. AddMarkersForAllPens collects the catalogue's icon names and passes them to
 * AddMarkers, which calls BuildMarker for each name not yet present. Pen later finds the markers
 * by these same names, so they must match the icon names exactly.
 */
#include "drawing/pen_marker_factory.h"

#include <array>
#include <memory>
#include <vector>

#include "catalogue/decorators.h"
#include "drawing/pen_marker.h"
#include "drawing/pen_marker_model.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace facet {

using engine::Color;
using engine::Vec3;

namespace {

// Each pen type gets a body colour of its own, repeating past the palette's end.
constexpr std::array<Color, 8> kBodyColors = {{
    {0.93f, 0.33f, 0.31f, 1.0f},
    {0.98f, 0.67f, 0.20f, 1.0f},
    {0.99f, 0.86f, 0.29f, 1.0f},
    {0.40f, 0.73f, 0.42f, 1.0f},
    {0.26f, 0.65f, 0.96f, 1.0f},
    {0.49f, 0.34f, 0.76f, 1.0f},
    {0.94f, 0.38f, 0.57f, 1.0f},
    {0.47f, 0.33f, 0.28f, 1.0f},
}};
// The pen leans toward the viewer, so its body shows beside the stroke instead of end-on.
constexpr float kTiltDegrees = -50.0f;

void BuildMarker(engine::Node& marker, const std::string& iconName, Color body,
                 const engine::MaterialPtr& material) {
    const auto look = PenMarkerModel::Load(iconName);
    // The body colour matters only for the plain pen; a loaded look brings its own parts.
    const std::vector<PenMarkerPart> parts = look ? *look : PenMarkerModel::PlainPen(body);
    engine::Node* model = marker.CreateChild("Model");
    // The tilt sits on the child, leaving the marker's own rotation and scale free for Pen, which
    // turns the back copy by 180 degrees and resizes both.
    model->SetLocalEulerAngles(engine::Vec3(kTiltDegrees, 0.0f, 0.0f));
    auto* filter = model->AddComponent<engine::MeshFilter>(
        std::make_shared<engine::Mesh>(PenMarkerModel::BuildMesh(parts)));
    // Forty pens drawn small cost the software rasteriser a face per few pixels.
    if (const float below = PenMarkerModel::CoarseBelowPixelsPerUnit(parts); below > 0.0f)
        filter->SetCoarse(std::make_shared<engine::Mesh>(
                              PenMarkerModel::BuildMesh(parts, PenMarkerModel::Detail::Coarse)),
                          below);
    model->AddComponent<engine::MeshRenderer>(material);
}

}  // namespace

int PenMarkerFactory::AddMarkers(engine::Node& penTemplate, std::span<const std::string> iconNames,
                                 const engine::MaterialPtr& material) {
    int added = 0;
    for (size_t i = 0; i < iconNames.size(); ++i) {
        // A child that already has the name is kept, so calling this again adds no second marker.
        if (penTemplate.Find(iconNames[i]))
            continue;
        engine::Node* marker = penTemplate.CreateChild(iconNames[i]);
        marker->AddComponent<PenMarker>();
        // The colour follows the position in the list, not the number added, so skipped names do
        // not shift it: index 9 takes colour 1.
        BuildMarker(*marker, iconNames[i], kBodyColors[i % kBodyColors.size()], material);
        ++added;
    }
    return added;
}

int PenMarkerFactory::AddMarkersForAllPens(engine::Node& penTemplate,
                                           const engine::MaterialPtr& material) {
    std::vector<std::string> names;
    for (const auto& pen : Decorators::Instance().Pens)
        names.push_back(pen->IconName);
    return AddMarkers(penTemplate, names, material);
}

}  // namespace facet
