#include "app/web/web_game.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/cli/commands.h"
#include "app/game_start.h"
#include "app/resource_root.h"
#include "app/web/web_save_transfer.h"
#include "engine/audio/audio.h"
#include "engine/audio/web_audio_driver.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/device/network_reachability.h"
#include "engine/input/input.h"
#include "engine/platform/web_platform.h"
#include "engine/render/graphics.h"

namespace facet::app {

namespace {

using namespace facet::engine;

// clang-format off
EM_JS(void, facet_frame_drawn, (int frame), {
    Module.facetFrames = frame;
    if (frame === 1 && typeof Module.onFacetFirstFrame === "function")
        Module.onFacetFirstFrame();
});

EM_JS(int, facet_online, (), {
    return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});
// clang-format on

// The page reaches the network through the browser, which says only whether it is online; that
// counts as the local network the cross-promotion asks for.
std::vector<NetworkInterface> BrowserInterfaces() {
    return {NetworkInterface{"browser", true, true, false, facet_online() != 0}};
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const AppOptions& options) {
    std::unique_ptr<WebGame> game(new WebGame());
    game->options_ = options;
    // The page's file system holds the packaged content at one known place (FacetWebPage.cmake).
    OverrideGameResources("/resources");
    // The seed option is as on the desktop; without one the clock chooses.
    const uint64_t seed = options.seed != 0
                              ? options.seed
                              : static_cast<uint64_t>(emscripten_get_now() * 1000.0) | 1u;
    if (!PrepareGameProcess(options, seed))
        return nullptr;
    game->storage_.emplace(Folders::PersistentData());
    Network::SetInterfaceSource(BrowserInterfaces);

    std::string error;
    game->platform_ = CreateWebPlatform(error);
    if (!game->platform_) {
        std::fprintf(stderr, "facet: %s\n", error.c_str());
        return nullptr;
    }
    Platform& platform = *game->platform_;
    Log::Info("running {} with the {} renderer", platform.name(), platform.renderer().name());
    if (auto driver = WebAudioDriver::Open())
        Audio::UseDriver(std::move(driver));
    else
        Log::Error("no Web Audio in this browser; the game runs silent");
    Graphics::SetScreenSize(platform.width(), platform.height());

    WebGame* self = game.get();
    // Before the scene, whose settings panel shows the buttons when the transfer is there.
    InstallWebSaveTransfer([self] { self->leaving_ = true; });
    game->world_ = std::make_unique<World>();
    game->host_ = BuildGameWorld(*game->world_, options, scene::SceneOptions{}, true);

    AppHooks hooks;
    hooks.input = [self](const InputState& frame) {
        Input::ApplyFrame(frame, self->platform_->width(), self->platform_->height());
    };
    hooks.frame = [self](double realSeconds) { self->world_->Step(realSeconds); };
    hooks.afterRender = [self](int frame) {
        facet_frame_drawn(frame);
        self->storage_->FlushIfChanged();
    };
    hooks.pause = [self] {
        // An imported save is in place and the page reloads: the game's own save would undo it.
        if (!self->leaving_)
            self->world_->SetPaused(true);
        self->storage_->Flush();
    };
    hooks.resume = [self] { self->world_->SetPaused(false); };
    game->loop_ = std::make_unique<AppLoop>(platform, std::move(hooks), AppLoopOptions{});
    game->loop_->Begin();
    SetWebVisibilityHandler([self](bool hidden) { self->OnVisibility(hidden); });
    return game;
}

void WebGame::Frame() {
    loop_->Frame();
}

void WebGame::OnVisibility(bool) {
    // A hidden page gets no animation frames: this frame is the one that pauses (and saves).
    Frame();
}

int RunGame(const AppOptions& options) {
    // The game lives as long as the page; the browser calls its frames back.
    static std::unique_ptr<WebGame> game;
    game = WebGame::Start(options);
    if (!game)
        return 1;
    emscripten_set_main_loop([] { game->Frame(); }, 0, 1);
    return 0;
}

}  // namespace facet::app
