// The `facet` executable: the game by default, and subcommands for save files, pictures and
// the catalogue.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/cli/commands.h"
#include "app/resource_root.h"
#include "app/version.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"

// Options and subcommands are declared first; cli.parse then fills the variables and runs the
// chosen subcommand's callback. The exit code is 0 on success, 1 for a failed command and CLI11's
// own code for a command line it cannot accept.
int main(int argc, char** argv) {
    using namespace facet;
    app::AppOptions options;

    CLI::App cli{"Facet: an idle low-poly painting game", "facet"};
    cli.set_version_flag("--version", std::string("facet ") + app::kFacetVersion);
    // Makes the help show each variable's current value as the option's default. It applies to
    // options added afterwards, so it has to stay above them.
    cli.option_defaults()->always_capture_default();
    // Options of the whole program may come before or after the subcommand (`facet catalogue
    // --data-dir D` as well as `facet --data-dir D catalogue`): the subcommands created below
    // inherit this and hand options they do not know to the program. One subcommand a run.
    cli.fallthrough();
    // None is allowed because plain `facet` starts the game; a second subcommand is refused.
    cli.require_subcommand(0, 1);

    // This text and the similar ones below are only holding places. The parse callback copies them
    // into `options` when they are not empty, so an option that was not given leaves its field as
    // it was.
    std::string dataDir;
    cli.add_option("--data-dir", dataDir,
                   "Folder for progress and icons (default: XDG data folder)")
        ->type_name("DIR")
        // An empty name would quietly save in the home folder's XDG folder instead.
        ->check([](const std::string& dir) {
            // A CLI11 check returns the error message, and an empty string means the value is
            // accepted.
            return dir.empty() ? std::string("the data folder cannot be an empty name")
                               : std::string();
        });
    std::string resources;
    cli.add_option("--resources", resources,
                   "Folder of the game's packaged content (default: the installed one)")
        ->type_name("DIR");
    cli.add_option("--seed", options.seed, "Seed of the random source (0: from the clock)");
    std::string lang;
    cli.add_option("--lang", lang, "Interface language code, e.g. en or zh (default: system)");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Render --frames frames and write the last as PNG")
        ->type_name("OUT.png");
    cli.add_option("--frames", options.frames, "Frames to render before the screenshot")
        ->check(CLI::PositiveNumber);
    std::string size;
    cli.add_option("--size", size, "Window or offscreen size in pixels (default 540x960)")
        ->type_name("WIDTHxHEIGHT")
        ->check(
            [](const std::string& text) {
                int w = 0;
                int h = 0;
                char x = 0;
                char rest = 0;
                // Exactly three conversions must succeed. "540x960" gives three, "540" only one,
                // and "540x960px" four, because the last %c catches whatever follows the height.
                // The separator has to be a small x.
                const bool ok = std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 &&
                                x == 'x' && w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
                return ok ? std::string() : "expected WIDTHxHEIGHT, each 16 to 16384 pixels";
            },
            "WIDTHxHEIGHT");
    cli.add_option("--show", options.show,
                   "Open a panel before the screenshot: tools, pigments, chapters, shop, settings, "
                   "bonus or sponsor_break")
        ->check(CLI::IsMember(
            {"tools", "pigments", "chapters", "shop", "settings", "bonus", "sponsor_break"}));
    bool headless = false;
    bool offscreen = false;
    cli.add_flag("--headless", headless, "No window, no GL, no sound device");
    cli.add_flag("--offscreen", offscreen, "Render offscreen (for screenshots without a display)");
    cli.add_option("--host", options.host, "Host application: desktop or none")
        ->check(CLI::IsMember({"desktop", "none"}));
    cli.add_option("--promo", options.promo,
                   "Cross-promotion the desktop host hands the game: \"icon URL&text\" (the icon "
                   "is fetched over http or https on a local network only)")
        ->type_name("URL&TEXT");
    cli.add_option("--model", options.model,
                   "Picture model type: NotSet, EachTriangleAsOneBoldTriangle, "
                   "EachTriangleAsOneThinTriangle, EachTriangleAs2ThinTriangles, "
                   "EachTriangleAs2BoldTriangles");
    std::string frameLog;
    cli.add_option("--frame-log", frameLog,
                   "Write every frame's time (milliseconds, and the part spent working) to FILE")
        ->type_name("FILE");
    cli.add_flag("-v,--verbose", options.verbose, "Print the game's information log lines");
    // The delimiter splits "unlock-levels,text-pictures" into two entries before the check, so
    // each name is tested by itself and an unknown one is refused.
    std::vector<std::string> dev;
    cli.add_option("--dev", dev,
                   "Development switches of the game, comma-separated: unlock-levels (every "
                   "picture of the chapters screen open), text-pictures (pictures read from "
                   "DIR/../picfiles/TYPE/NAME.txt of the data folder DIR)")
        ->delimiter(',')
        ->type_name("SWITCH,...")
        ->check(CLI::IsMember({"unlock-levels", "text-pictures"}));

    // Global options are parsed before any subcommand runs; the callbacks read `options`.
    cli.parse_complete_callback([&] {
        if (!dataDir.empty()) {
            options.dataDir = dataDir;
            engine::Folders::OverridePersistentData(options.dataDir);
        }
        if (!resources.empty())
            app::OverrideGameResources(resources);
        if (!lang.empty())
            options.lang = lang;
        if (!screenshot.empty())
            options.screenshot = screenshot;
        if (!size.empty())
            std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height);
        if (!frameLog.empty())
            options.frameLog = frameLog;
        if (headless)
            options.mode = app::RunMode::Headless;
        // Comes after the headless test, so offscreen wins when both flags are given.
        if (offscreen)
            options.mode = app::RunMode::Offscreen;
        engine::Log::SetVerbose(options.verbose);
        for (const std::string& name : dev) {
            // Each name is compared with both switches. The |= keeps a switch on once it is set,
            // where a plain assignment would let the next name in the list turn it off again.
            options.dev.unlockAllLevels |= name == "unlock-levels";
            options.dev.loadPicturesFromTextFiles |= name == "text-pictures";
        }
    });

    // The subcommands are registered after fallthrough and the option defaults are set, because a
    // subcommand takes those settings over when it is created.
    app::RegisterSaveCommands(cli, options);
    app::RegisterPictureCommands(cli, options);
    app::RegisterCatalogueCommands(cli, options);
    app::RegisterAutoplayCommand(cli, options);
#ifdef FACET_HAS_SIMULATE
    // Present only in builds that define FACET_HAS_SIMULATE; the command relies on Linux
    // facilities such as sched_getaffinity and /proc/self/exe.
    app::RegisterSimulateCommands(cli, options);
#endif
    app::RegisterSceneCommand(cli, options);

    try {
        cli.parse(argc, argv);
        // A subcommand has already done its work inside parse, so the game starts only when none
        // was named.
        if (cli.get_subcommands().empty())
            return app::RunGame(options);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive here too, since CLI11 raises them as parse errors; exit
        // prints their text and returns 0 for them. This handler must stay above the one for
        // std::exception, from which ParseError derives.
        return cli.exit(e);
    } catch (const app::CommandError& e) {
        std::fprintf(stderr, "facet: %s\n", e.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        // The last resort for failures that were not turned into a CommandError, so that they end
        // with a message and code 1 instead of terminating the program.
        std::fprintf(stderr, "facet: %s\n", e.what());
        return 1;
    }
    return 0;
}
