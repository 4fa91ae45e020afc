#pragma once
// The game's one scene, built in code: cameras, the picture, the particle pool, the interface
// canvas with the HUD and every screen, the sound player, the host bridge and the game
// controller. Every Awake waits until the whole scene exists, as for a loaded scene.

#include <functional>
#include <memory>

#include "drawing/picture_file_2_triangles.h"
#include "game/dev_options.h"
#include "game/drawing_framing.h"
#include "ui/overlays/sponsor_break_nodes.h"

namespace facet::engine {
class World;
}
namespace facet {
class SponsorBreakOverlay;
}

namespace facet::scene {

struct BuildContext;

// The first pictures have a handful of triangles: a floor of 85 % keeps one triangle from filling
// the screen. The finished picture takes seven tenths of the width (margin 1.25). While drawing,
// the lift centres a square picture in the band under the money line and over the upgrades
// strip; once finished, the camera glides to centre it over the sell screen's pigment strip.
inline constexpr DrawingFraming kDrawingFraming{0.85f, 1.25f, 0.25f, 0.1f};

struct SceneOptions {
    PictureFile2Triangles::ModelType forceModelType = PictureFile2Triangles::ModelType::NotSet;
    // How far below the picture's centre the camera sits while a finished picture is shown.
    float viewModeOffsetY = 0.0f;
    // The drawing camera: never closer than most of the picture, a little air round it, and the
    // picture lowered into the band between the top bar with the money line and the upgrades
    // strip (see kDrawingFraming).
    DrawingFraming drawingFraming = kDrawingFraming;
    // Runs after the panels were built, before anything wakes: tests add stand-in panels here.
    std::function<void(BuildContext&)> afterPanels;
    // Handed to the controller: all off for players.
    DevOptions dev;
};

inline constexpr const char* kSceneName = "Main";
// The sponsor break's own canvas, drawn above the HUD's.
inline constexpr const char* kSponsorBreakCanvasName = sponsor_break_nodes::kSponsorBreak;
inline constexpr int kSponsorBreakSortingOrder = 100;

// Builds the scene into `world` (call it from World::LoadScene, or inside a BuildScope).
void BuildGameScene(engine::World& world, const SceneOptions& options = {});

// The scene's sponsor break overlay, for the desktop host (null when the scene has none).
std::shared_ptr<SponsorBreakOverlay> SponsorBreakOverlayOf(engine::World& world);

}  // namespace facet::scene
