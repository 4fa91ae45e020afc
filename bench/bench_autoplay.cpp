// Autoplay's pace: the first three pictures played by taps alone, headless, from a fresh data
// folder. The counter "sim_per_wall" is simulated seconds per wall second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/autoplay/autoplay_run.h"
#include "engine/core/log.h"

namespace {

using namespace facet;

void BM_AutoplayThreePictures(benchmark::State& state) {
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
        options.levels = 3;
        options.seed = 5;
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
BENCHMARK(BM_AutoplayThreePictures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
