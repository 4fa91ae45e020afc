#pragma once
// Pen tips for scenes built in code: for every pen type of the catalogue a marker child of the
// pen template, named after the type's icon name, with the look of "pen_markers/<icon name>.txt"
// (a plain pen in a colour of its own when the type has no look). The writing tip sits at the
// marker's origin and the pen leans toward the viewer; the pen sizes the marker by its scale.

#include <span>
#include <string>

#include "engine/render/material.h"

namespace facet::engine {
class Node;
}

namespace facet {

class PenMarkerFactory {
  public:
    PenMarkerFactory() = delete;

    // Adds one marker per name that `penTemplate` does not carry yet; returns how many were
    // added.
    static int AddMarkers(engine::Node& penTemplate, std::span<const std::string> iconNames,
                          const engine::MaterialPtr& material);
    // The same for every pen type of the pens catalogue.
    static int AddMarkersForAllPens(engine::Node& penTemplate, const engine::MaterialPtr& material);
};

}  // namespace facet
