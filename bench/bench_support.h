#pragma once
// The whole game scene booted headless for benchmarks, in a scratch data folder that is removed
// afterwards: the same harness autoplay and the integration tests drive.

#include <filesystem>
#include <string>
#include <system_error>

#include "app/headless/headless_game.h"
#include "engine/core/log.h"

namespace facet::bench {

class BenchGame {
  public:
    // `width` x `height`: the screen in pixels the interface is laid out for.
    explicit BenchGame(const std::string& folder, int width = 540, int height = 960)
        : dir_(std::filesystem::temp_directory_path() / folder),
          game_(Options(dir_, width, height)) {
        engine::Log::SetVerbose(false);
    }
    ~BenchGame() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    app::HeadlessGame& game() { return game_; }

  private:
    static app::HeadlessGame::Options Options(const std::filesystem::path& dir, int width,
                                              int height) {
        std::filesystem::create_directories(dir);
        app::HeadlessGame::Options o;
        o.width = width;
        o.height = height;
        o.seed = 3;
        o.dataDir = dir;
        o.resources = std::filesystem::path(FACET_SOURCE_DIR) / "resources";
        return o;
    }

    std::filesystem::path dir_;
    app::HeadlessGame game_;
};

}  // namespace facet::bench
