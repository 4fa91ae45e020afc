#pragma once
// Plain pen tips for scenes built in code: for every pen type of the catalogue a marker child
// of the pen template, named after the type's icon name, made of a body box and a pointed tip.
// Marker meshes span one unit in depth (z from -0.5 to 0.5) so that a pen can set the marker's
// size by its scale and sit it just in front of or behind a triangle.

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
