#pragma once
// The materials that recolour a finished picture, one per pigment of the catalogue plus
// "no_pigment" (the plain look). Each pigment has a shader of its own registered under
// "Facet/Pigment/<name>"; all read the recolouring inputs "_IsWhite", "_TargetHue", "_HueShift",
// "_Color" and "_TargetColor". A pigment the game does not know gets the plain hue shift.

#include <string_view>
#include <vector>

#include "engine/render/material.h"

namespace facet {

class Decorators;

// Registers the shaders (once) and makes a fresh material for every pigment, named after it.
std::vector<engine::MaterialPtr> MakePigmentMaterials(const Decorators& decorators);
// The material of one pigment name.
engine::MaterialPtr MakePigmentMaterial(std::string_view pigmentName);

}  // namespace facet
