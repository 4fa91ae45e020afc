#pragma once
// The start of the game that every platform shares (the window, offscreen and headless runs
// and the browser's page): the process (resources, data folder, randomness, language) and the
// world (renderer, interface, sound, host application and the game's scene).

#include <cstdint>
#include <memory>

#include "app/app_options.h"
#include "app/scene/game_scene.h"
#include "engine/scene/world.h"
#include "host/desktop_host.h"

namespace facet::app {

// Finds the resources, makes the data folder, seeds the random source with `seed` and sets the
// language asked for. False, with the reason printed, when the game cannot start.
bool PrepareGameProcess(const AppOptions& options, uint64_t seed);

// Builds the game's scene in `world` with the host application the options name (null for
// none), which is returned. Without `drawsPixels` (headless) the frames skip their render phase.
std::shared_ptr<DesktopHost> BuildGameWorld(engine::World& world, const AppOptions& options,
                                            const scene::SceneOptions& sceneOptions,
                                            bool drawsPixels);

}  // namespace facet::app
