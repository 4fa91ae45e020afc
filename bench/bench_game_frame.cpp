// One frame of the whole game scene, headless: the controller, the drawing HUD's texts, the
// touch controls, the gauge, the pens on the first picture and the interface layout, as a new
// player sees them while the first picture is drawn.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "progress/user_progress.h"

namespace {

using namespace facet;

void BM_GameFrameWhileDrawingTheFirstPicture(benchmark::State& state) {
    bench::BenchGame bench("facet_bench_game_frame");
    app::HeadlessGame& game = bench.game();
    // The hints would stop the drawing after five seconds.
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    game.Boot();
    game.Frames(30);
    for (auto _ : state)
        game.Frames(1);
}
BENCHMARK(BM_GameFrameWhileDrawingTheFirstPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
