#include "drawing/pen_marker_factory.h"

#include <array>
#include <memory>
#include <vector>

#include "catalogue/decorators.h"
#include "drawing/pen_marker.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "picture/mesh_utils.h"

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
constexpr Color kTipColor{0.2f, 0.2f, 0.2f, 1.0f};
constexpr float kBodyHalfWidth = 0.18f;

void AddMesh(engine::Node& node, std::shared_ptr<engine::Mesh> mesh,
             const engine::MaterialPtr& material) {
    node.AddComponent<engine::MeshFilter>(std::move(mesh));
    node.AddComponent<engine::MeshRenderer>(material);
}

void BuildMarker(engine::Node& marker, Color body, const engine::MaterialPtr& material) {
    // The body stands up from the picture; the tip points down to where the stroke is.
    auto box = std::make_shared<engine::Mesh>(MeshUtils::CreateMeshForRectangle());
    MeshUtils::UpdateMeshForRectangle(
        *box, engine::Vec2(-kBodyHalfWidth, 0.4f), engine::Vec2(-kBodyHalfWidth, 2.0f),
        engine::Vec2(kBodyHalfWidth, 2.0f), engine::Vec2(kBodyHalfWidth, 0.4f), -0.5f, 0.5f, body);
    AddMesh(marker, box, material);
    engine::Node* tip = marker.CreateChild("Tip");
    auto prism = std::make_shared<engine::Mesh>(MeshUtils::CreateMeshForTriangle());
    MeshUtils::UpdateMeshForTriangle(*prism, Vec3(-kBodyHalfWidth, 0.4f, -0.5f),
                                     Vec3(0.0f, 0.0f, -0.5f), Vec3(kBodyHalfWidth, 0.4f, -0.5f),
                                     Vec3(-kBodyHalfWidth, 0.4f, 0.5f), Vec3(0.0f, 0.0f, 0.5f),
                                     Vec3(kBodyHalfWidth, 0.4f, 0.5f), kTipColor);
    AddMesh(*tip, prism, material);
}

}  // namespace

int PenMarkerFactory::AddMarkers(engine::Node& penTemplate, std::span<const std::string> iconNames,
                                 const engine::MaterialPtr& material) {
    int added = 0;
    for (size_t i = 0; i < iconNames.size(); ++i) {
        if (penTemplate.Find(iconNames[i]))
            continue;
        engine::Node* marker = penTemplate.CreateChild(iconNames[i]);
        marker->AddComponent<PenMarker>();
        BuildMarker(*marker, kBodyColors[i % kBodyColors.size()], material);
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
