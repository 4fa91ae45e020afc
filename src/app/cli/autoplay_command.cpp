// `facet autoplay`: the game played headless by a simple player that only taps and swipes,
// until a number of pictures are sold; one line per picture and the totals.

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/autoplay/autoplay_run.h"
#include "app/cli/commands.h"
#include "app/resource_root.h"
#include "engine/device/folders.h"
#include "engine/platform/platform.h"

namespace facet::app {

namespace {

struct AutoplayArgs {
    int levels = 10;
    std::string rewards = "on";
    double maxSeconds = 4.0 * 3600.0;
};

uint64_t SeedOrClock(uint64_t seed) {
    if (seed != 0)
        return seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
}

void Run(const AutoplayArgs& args, const AppOptions& app) {
    UseGameResources();
    const std::filesystem::path data = engine::Folders::PersistentData();
    if (!engine::Folders::Ensure(data))
        throw CommandError{"cannot create the data folder " + data.string()};
    AutoplayOptions options;
    options.levels = args.levels;
    options.rewards = args.rewards == "on";
    options.maxSeconds = args.maxSeconds;
    options.seed = SeedOrClock(app.seed);
    options.host = app.host;
    if (app.lang)
        options.lang = *app.lang;
    // The game's clock starts at the real time and then runs with the simulated frames; the
    // close time is the real time at exit, so the time between two runs is offline time as it
    // would be for a player.
    options.clockStart = DateTime::UtcNow();
    // With --offscreen the sell screen's frames are drawn, so the sold pictures get their icons.
    std::unique_ptr<engine::Platform> platform;
    if (app.mode == RunMode::Offscreen) {
        std::string error;
        platform = engine::CreateOffscreenPlatform(540, 960, error);
        if (!platform)
            throw CommandError{"autoplay --offscreen: " + error};
        options.iconRenderer = &platform->renderer();
    }
    const AutoplayResult result = RunAutoplay(options, std::cout);
    std::cout.flush();
    if (!result.ok())
        throw CommandError{"autoplay " + result.message};
}

}  // namespace

void RegisterAutoplayCommand(CLI::App& app, const AppOptions& options) {
    auto args = std::make_shared<AutoplayArgs>();
    CLI::App* cmd = app.add_subcommand(
        "autoplay",
        "Play headless by taps alone until --levels pictures are sold (with --offscreen, the "
        "sold pictures' icons are drawn for the chapters screen)");
    cmd->add_option("--levels", args->levels, "Stop after this many pictures are sold")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--rewards", args->rewards,
                    "Take rewarded videos through the host where offered: on or off")
        ->check(CLI::IsMember({"on", "off"}));
    cmd->add_option("--max-seconds", args->maxSeconds,
                    "Give up (exit status 1) after this many simulated seconds")
        ->check(CLI::PositiveNumber);
    cmd->callback([args, &options] { Run(*args, options); });
}

}  // namespace facet::app
