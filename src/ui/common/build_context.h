#pragma once
// What every builder of the scene receives: the world, the HUD it registers in, the canvas and
// its layers (drawn in this order: the drawing area, the drawing HUD, the panels with the top
// bar, the popups, the overlays on top), the interface font and the interface art.

#include <map>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/font.h"

namespace facet::engine {
class Node;
class World;
}  // namespace facet::engine

namespace facet {
class HUD;
class Particles;
class PolyPicture;
class UIEffects;
}  // namespace facet

namespace facet::scene {

// The interface images under "ui/" of the resources, decoded once each.
class UiArt {
  public:
    // "coins" loads "ui/coins.png". Null (logged once) when the file is missing or broken.
    engine::SpritePtr Sprite(std::string_view name);

  private:
    std::map<std::string, engine::SpritePtr, std::less<>> cache_;
};

struct BuildContext {
    engine::World* world = nullptr;
    HUD* hud = nullptr;
    engine::Node* canvas = nullptr;
    engine::Node* touchLayer = nullptr;    // the drawing area that catches swipes and taps
    engine::Node* drawLayer = nullptr;     // the drawing HUD (HUD.drawUI)
    engine::Node* panelsLayer = nullptr;   // slide-in panels; holds "TopPanelBg"
    engine::Node* popupsLayer = nullptr;   // popups, the sell screen, tutorial overlays
    engine::Node* overlayLayer = nullptr;  // the start page, system messages
    engine::Node* pictureNode = nullptr;   // "PolyPicture"
    PolyPicture* picture = nullptr;
    Particles* particles = nullptr;
    // The interface effects' player, set by its builder; handed to the game controller.
    UIEffects* effects = nullptr;
    engine::FontPtr font;
    engine::MaterialPtr pictureMaterial;
    UiArt art;
};

}  // namespace facet::scene
