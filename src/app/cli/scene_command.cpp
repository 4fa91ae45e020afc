// `facet scene`: the node tree of the game's real scene, built headless for a new player and run
// for a moment, so the node paths that tests, the autoplay player and `--show` use can be looked
// up rather than guessed. Nothing is saved: the scene runs on a throwaway data folder.

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "app/cli/commands.h"
#include "app/headless/headless_game.h"
#include "app/resource_root.h"
#include "app/scene/show_panel.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "ui/hud/hud_nodes.h"

namespace facet::app {

namespace {

// The depth of 64 is the default cut-off for the printed tree, counted from the starting node.
struct SceneArgs {
    double seconds = 1.0;
    int depth = 64;
    std::string under;
};

// A data folder of our own for the run, removed afterwards.
class ThrowawayFolder {
  public:
    ThrowawayFolder() {
        std::random_device entropy;
        // The random suffix gives runs at the same time separate folders, so one does not remove
        // the other's data on exit.
        path_ = std::filesystem::temp_directory_path() /
                fmt::format("facet-scene-{:08x}", static_cast<unsigned>(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~ThrowawayFolder() {
        // The error_code overload is used because a destructor must not throw; a folder that
        // cannot be removed is left behind silently.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would own the same path, and the first of the two destroyed would delete the folder
    // under the other.
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Prints the node and then its children in order, two spaces deeper per level. Inactive nodes are
// marked and still descended into, so the paths inside closed panels show up. An active node
// without a screen rectangle prints as its bare name.
void Print(const HeadlessGame& game, const engine::Node& node, int level, int depth) {
    std::string line(static_cast<size_t>(level) * 2, ' ');
    line += node.name();
    if (!node.activeSelf())
        line += "  (off)";
    else if (const std::optional<engine::Rect> rect = game.ScreenRectOf(node))
        line += fmt::format("  [{:.0f},{:.0f} {:.0f}x{:.0f}]", rect->x, rect->y, rect->width,
                            rect->height);
    std::cout << line << '\n';
    // Checked after printing, so depth 0 gives the starting node alone and depth 1 adds its direct
    // children.
    if (level >= depth)
        return;
    for (size_t i = 0; i < node.childCount(); ++i)
        Print(game, *node.GetChild(i), level + 1, depth);
}

void Run(const SceneArgs& args, const AppOptions& app) {
    UseGameResources();
    // Declared before the game so that it is destroyed after it: the folder must outlast
    // everything that may use it.
    ThrowawayFolder data;
    HeadlessGame::Options options;
    // Without a seed the run uses 1, not the clock, so repeated runs start from the same seed.
    options.seed = app.seed != 0 ? app.seed : 1;
    options.host = app.host;
    if (app.lang)
        options.lang = *app.lang;
    options.dataDir = data.path();
    HeadlessGame game(options);
    game.Boot();
    game.Seconds(static_cast<float>(args.seconds));
    // The panel is opened before --under is looked up, so nodes that appear with it can be found.
    // The extra second lets it run before rectangles are printed.
    if (!app.show.empty()) {
        if (!scene::ShowPanel(app.show))
            throw CommandError{"--show: no panel called \"" + app.show + "\""};
        game.Seconds(1.0f);
    }
    if (!args.under.empty()) {
        const engine::Node* node = game.Find(args.under);
        if (node == nullptr)
            throw CommandError{"scene: no node at \"" + args.under + "\""};
        Print(game, *node, 0, args.depth);
        return;
    }
    for (size_t i = 0; i < game.world().rootCount(); ++i)
        Print(game, *game.world().GetRoot(i), 0, args.depth);
}

}  // namespace

void RegisterSceneCommand(CLI::App& app, const AppOptions& options) {
    auto args = std::make_shared<SceneArgs>();
    CLI::App* cmd = app.add_subcommand(
        "scene",
        "Print the game scene's node tree (paths for tests and --show), headless, for a "
        "new player");
    cmd->add_option("--seconds", args->seconds, "Run the scene this long before printing")
        ->check(CLI::Range(0.0, 600.0));
    cmd->add_option("--depth", args->depth, "Print this many levels below the start")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--under", args->under,
                    "Print only below this node path (\"" + hud_nodes::kDrawUIPath.str() + "\")");
    // The arguments are shared into the callback, but the app options are held by reference, so
    // the caller's object must still exist when the command line is parsed.
    cmd->callback([args, &options] { Run(*args, options); });
}

}  // namespace facet::app
