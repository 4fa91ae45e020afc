#pragma once
// The game's one scene, built in code: cameras, the picture, the particle pool, the interface
// canvas with the HUD and every screen, the sound player, the host bridge and the game
// controller. Every Awake waits until the whole scene exists, as for a loaded scene.

#include <functional>
#include <memory>

#include "drawing/picture_file_2_triangles.h"

namespace facet::engine {
class World;
}
namespace facet {
class SponsorBreakOverlay;
}

namespace facet::scene {

struct BuildContext;

struct SceneOptions {
    PictureFile2Triangles::ModelType forceModelType = PictureFile2Triangles::ModelType::NotSet;
    // How far below the picture's centre the camera sits while a finished picture is shown.
    float viewModeOffsetY = 0.0f;
    // Runs after the panels were built, before anything wakes: tests add stand-in panels here.
    std::function<void(BuildContext&)> afterPanels;
};

inline constexpr const char* kSceneName = "Main";
// The sponsor break's own canvas, drawn above the HUD's.
inline constexpr const char* kSponsorBreakCanvasName = "SponsorBreak";
inline constexpr int kSponsorBreakSortingOrder = 100;

// Builds the scene into `world` (call it from World::LoadScene, or inside a BuildScope).
void BuildGameScene(engine::World& world, const SceneOptions& options = {});

// The scene's sponsor break overlay, for the desktop host (null when the scene has none).
std::shared_ptr<SponsorBreakOverlay> SponsorBreakOverlayOf(engine::World& world);

}  // namespace facet::scene
