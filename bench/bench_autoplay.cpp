// Autoplay's pace, headless, from a fresh data folder: the first three pictures at seed 5, and
// the forty pictures at seed 3 whose lines the expected-output test keeps (the late pictures are
// the large ones, with many pens). The counter "sim_per_wall" is simulated seconds per wall
// second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/autoplay/autoplay_run.h"
#include "engine/core/log.h"

namespace {

using namespace facet;

void PlayPictures(benchmark::State& state, int levels, uint64_t seed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "facet_bench_autoplay";
    engine::Log::SetVerbose(false);
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        std::filesystem::create_directories(dir);
        app::AutoplayOptions options;
        options.levels = levels;
        options.seed = seed;
        options.dataDir = dir;
        options.resources = std::filesystem::path(FACET_SOURCE_DIR) / "resources";
        std::ostringstream out;
        const app::AutoplayResult r = app::RunAutoplay(options, out);
        simulated += r.simulatedSeconds;
        wall += r.wallSeconds;
    }
    state.counters["sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void BM_AutoplayThreePictures(benchmark::State& state) {
    PlayPictures(state, 3, 5);
}
BENCHMARK(BM_AutoplayThreePictures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoplayFortyPictures(benchmark::State& state) {
    PlayPictures(state, 40, 3);
}
BENCHMARK(BM_AutoplayFortyPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
