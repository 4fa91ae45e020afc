/*
 * Brings the game up in two stages. The first settles what belongs to the whole process and can
 * refuse to go on; the second fills a world, with the renderer, interface, sound and host in place
 * before the scene is loaded. The scene's overlay is handed to the host last, since it is looked
 * up in the loaded world.
 */
#include "app/game_start.h"

#include <cstdio>

#include "app/resource_root.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/device/folders.h"
#include "engine/l10n/localization.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "host/host_setup.h"

namespace facet::app {

using namespace facet::engine;

bool PrepareGameProcess(const AppOptions& options, uint64_t seed) {
    UseGameResources();
    if (!Folders::Ensure(Folders::PersistentData())) {
        std::fprintf(stderr, "facet: cannot create the data folder %s\n",
                     Folders::PersistentData().string().c_str());
        return false;
    }
    Random::Global().Seed(seed);
    // An unknown language is not a reason to stop: the warning names the language in use instead,
    // and the start still succeeds.
    if (options.lang && !Localization::Instance().SetLanguage(*options.lang))
        std::fprintf(stderr, "facet: no texts for language \"%s\"; using %s\n",
                     options.lang->c_str(), Localization::Instance().CurrentLanguage().c_str());
    return true;
}

std::shared_ptr<DesktopHost> BuildGameWorld(World& world, const AppOptions& options,
                                            const scene::SceneOptions& sceneOptions,
                                            bool drawsPixels) {
    // Made up front so frames are drawn (and cleared) even before a camera exists.
    world.Service<RenderSystem>();
    ConnectInterfaceToRenderer(world);
    // Headless, nobody sees a frame: the frames run without their render phase.
    world.SetDrawing(drawsPixels);
    Audio::AttachTo(world);
    std::shared_ptr<DesktopHost> host = InstallHost(options.host, world);
    world.LoadScene(scene::kSceneName,
                    [&sceneOptions](World& w) { scene::BuildGameScene(w, sceneOptions); });
    // Null when the options name no host; the overlay and the promotion then have nobody to go to
    // and are skipped.
    if (host) {
        host->SetOverlay(scene::SponsorBreakOverlayOf(world));
        if (!options.promo.empty())
            host->SetPromotion(options.promo);
    }
    return host;
}

}  // namespace facet::app
