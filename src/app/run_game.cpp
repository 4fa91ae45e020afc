// The game's run: picks the platform (window, offscreen GL or headless), prepares the process
// (resources, data folder, randomness, language, sound, host application), builds the game's
// scene and drives it with the engine's main loop. Closing the window pauses the game first,
// which saves the player's progress.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/commands.h"
#include "app/game_start.h"
#include "app/scene/game_scene.h"
#include "app/scene/show_panel.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_driver.h"
#include "engine/core/frame_time_record.h"
#include "engine/core/log.h"
#include "engine/device/vibration.h"
#include "engine/input/input.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/png.h"
#include "engine/render/png_file_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "host/desktop_host.h"
#include "host/send_msg_android_util.h"
#include "progress/record_saver.h"

namespace facet::app {
namespace {

using namespace facet::engine;
using ModelType = PictureFile2Triangles::ModelType;

// Null means failure. The window and offscreen platforms explain it through `error`, which RunGame
// prints; the headless one takes no error string.
std::unique_ptr<Platform> MakePlatform(const AppOptions& options, std::string& error) {
    switch (options.mode) {
        case RunMode::Headless:
            return CreateHeadlessPlatform(options.width, options.height);
        case RunMode::Offscreen:
            return CreateOffscreenPlatform(options.width, options.height, error);
        case RunMode::Window:
            break;
    }
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    auto p = CreateWindowPlatform(window, error);
    if (!p)
        error += " (without a display, try --offscreen or --headless)";
    return p;
}

// Compares the whole name, case included. "NotSet" is a valid choice of its own, while nullopt
// marks an unknown name, which RunGame refuses.
std::optional<ModelType> ParseModelType(const std::string& name) {
    static constexpr std::pair<const char*, ModelType> kNames[] = {
        {"NotSet", ModelType::NotSet},
        {"EachTriangleAsOneBoldTriangle", ModelType::EachTriangleAsOneBoldTriangle},
        {"EachTriangleAsOneThinTriangle", ModelType::EachTriangleAsOneThinTriangle},
        {"EachTriangleAs2ThinTriangles", ModelType::EachTriangleAs2ThinTriangles},
        {"EachTriangleAs2BoldTriangles", ModelType::EachTriangleAs2BoldTriangles},
    };
    for (const auto& [text, type] : kNames)
        if (name == text)
            return type;
    return std::nullopt;
}

// Zero means that no seed was asked for, so the clock supplies one. Setting the lowest bit keeps
// that seed from being zero: a count of 1000 becomes 1001, and 1001 stays as it is. A requested
// seed passes through unchanged, which keeps it repeatable.
uint64_t SeedFor(uint64_t requested) {
    if (requested != 0)
        return requested;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
}

// A sound device for the window; headless and offscreen runs stay silent.
void ChooseAudio(RunMode mode) {
    if (mode != RunMode::Window) {
        Audio::UseDriver(nullptr);
        return;
    }
    std::string error;
    if (auto driver = SdlAudioDriver::Open(&error))
        Audio::UseDriver(std::move(driver));
    else
        Log::Error("no sound device ({}); the game runs silent", error);
}

}  // namespace

// Returns the process status: 0 after a normal run, 1 when the start is refused or the screenshot
// fails. The options are checked before PrepareGameProcess, so a bad command line stops before any
// preparation. The platform follows, because the renderer's name, the screen size and whether
// pixels are drawn are all asked of it before the world is built.
int RunGame(const AppOptions& options) {
    if (options.screenshot && options.mode == RunMode::Headless) {
        std::fprintf(stderr,
                     "facet: --screenshot needs a renderer, and --headless draws nothing; use "
                     "--offscreen for a screenshot without a display\n");
        return 1;
    }
    const std::optional<ModelType> model = ParseModelType(options.model);
    if (!model) {
        std::fprintf(stderr, "facet: unknown --model \"%s\"\n", options.model.c_str());
        return 1;
    }
    if (!PrepareGameProcess(options, SeedFor(options.seed)))
        return 1;

    std::string error;
    std::unique_ptr<Platform> platform = MakePlatform(options, error);
    if (!platform) {
        std::fprintf(stderr, "facet: %s\n", error.c_str());
        return 1;
    }
    // Without a frame log option nothing is opened; a log that was asked for but cannot be opened
    // ends the run instead of being dropped.
    if (options.frameLog && !FrameTimeRecord::Instance().OpenLog(*options.frameLog, error)) {
        std::fprintf(stderr, "facet: %s\n", error.c_str());
        return 1;
    }
    Log::Info("running {} with the {} renderer", platform->name(), platform->renderer().name());
    ChooseAudio(options.mode);
    if (options.mode == RunMode::Window)
        Vibration::UseSdlHaptics();
    // Set before the world is built, so a component that asks for the screen size while it wakes
    // gets the platform's.
    Graphics::SetScreenSize(platform->width(), platform->height());

    // Lives outside the block because the screenshot hook writes to it and it is returned after
    // the world is gone.
    int status = 0;
    {
        World world;
        scene::SceneOptions sceneOptions;
        sceneOptions.forceModelType = *model;
        sceneOptions.dev = options.dev;
        // This local keeps a reference to the host for the whole run. Being declared after the
        // world, it is released before the world is destroyed.
        const std::shared_ptr<DesktopHost> host =
            BuildGameWorld(world, options, sceneOptions, platform->renderer().drawsPixels());

        AppHooks hooks;
        // The size is asked for on each call, not stored, so input follows a size that changes
        // during the run.
        hooks.input = [&](const InputState& frame) {
            Input::ApplyFrame(frame, platform->width(), platform->height());
        };
        // Counts from 1, and only when a panel was asked for. With 120 frames the panel opens on
        // frame 75; with 30 the difference is -15 and max lifts it to 1, the first frame. The test
        // for equality opens it once.
        int framesRun = 0;
        // A panel asked for is opened early enough for its slide to have ended on the shot.
        const int showAtFrame = std::max(1, options.frames - 45);
        hooks.frame = [&](double realSeconds) {
            if (!options.show.empty() && ++framesRun == showAtFrame)
                scene::ShowPanel(options.show);
            world.Step(realSeconds);
        };
        hooks.pause = [&] { world.SetPaused(true); };
        hooks.resume = [&] { world.SetPaused(false); };
        AppLoopOptions loop;
        // A screenshot run stops after options.frames even in a window. Headless and offscreen
        // runs have the same limit, as they have no window to close, while a plain window run
        // keeps the default of AppLoopOptions.
        if (options.screenshot) {
            loop.maxFrames = options.frames;
            hooks.afterRender = [&](int frame) {
                if (frame != options.frames)
                    return;
                Texture shot(platform->width(), platform->height());
                // The hook returns nothing, so a failure is recorded in status. The loop then ends
                // in its usual way, and the waits and the shutdown below still take place.
                if (!platform->renderer().ReadPixels(nullptr, shot, 0, 0)) {
                    std::fprintf(stderr, "facet: could not read the frame back\n");
                    status = 1;
                    return;
                }
                const PngResult r = WritePngFile(*options.screenshot, shot);
                if (!r) {
                    std::fprintf(stderr, "facet: %s\n", r.error.c_str());
                    status = 1;
                }
            };
        } else if (options.mode != RunMode::Window) {
            loop.maxFrames = options.frames;
        }
        // The loop object is a temporary, destroyed at the end of this statement, before the
        // locals that its hooks refer to.
        AppLoop(*platform, std::move(hooks), loop).Run();
        RecordSaver::Instance().Wait();    // every save on the disk before the game is gone
        PngFileWriter::Instance().Wait();  // and every sold picture's icon
    }                                      // the scene goes before the renderer and its GL context
    // The host's pause hook refers to the world that has just gone.
    SendMsgAndroidUtil::ResetStatics();
    Vibration::Close();
    // Gives up the sound driver while the platform still exists, since that is destroyed on
    // return. The early returns all lie above ChooseAudio, so none of them leaves a driver
    // installed.
    Audio::UseDriver(nullptr);
    FrameTimeRecord::Instance().CloseLog();
    return status;
}

}  // namespace facet::app
