/*
 * Starts a headless game on the source tree's resources, with a temporary folder of its own for
 * the data.
 */
#include "support/game_harness.h"

#include <utility>

#include "support/temp_dir.h"

namespace facet::test {

namespace {

app::HeadlessGame::Options HeadlessOptions(GameHarness::Options options,
                                           const std::filesystem::path& dataDir) {
    app::HeadlessGame::Options o;
    o.width = options.width;
    o.height = options.height;
    o.seed = options.seed;
    o.lang = std::move(options.lang);
    o.host = std::move(options.host);
    o.scene = std::move(options.scene);
    o.dataDir = dataDir;
    o.resources = std::filesystem::path(FACET_SOURCE_DIR) / "resources";
    return o;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

// The game's options read dir_'s path, so dir_ must be declared before game_: members are
// initialised in that order.
GameHarness::GameHarness(Options options)
    : dir_(std::make_unique<TempDir>()),
      game_(
          std::make_unique<app::HeadlessGame>(HeadlessOptions(std::move(options), dir_->path()))) {}

// Defined here, where TempDir is a complete type, as unique_ptr needs to delete it.
GameHarness::~GameHarness() = default;

const std::filesystem::path& GameHarness::dataDir() const {
    return dir_->path();
}

}  // namespace facet::test
