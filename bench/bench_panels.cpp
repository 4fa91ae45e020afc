// Per-frame costs of the interface effects and the sale arithmetic: drawing a confetti burst as
// interface quads, and the price, rating and offline-earnings rules.

#include <benchmark/benchmark.h>

#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "selling/sale_rules.h"
#include "ui/common/ui_particles.h"

namespace facet {
namespace {

// Times the quads of a particle burst and, separately, the sale formulas. For the burst, a world
// is stepped until the particles are out, and then only the drawer's mesh is rebuilt in the timed
// loop; the world stands still there, so each pass works on the same particles. The fixed step is
// set before the world exists, and the clock is reset at the end.
void BM_ConfettiQuads(benchmark::State& state) {
    engine::Time::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    engine::World world;
    engine::Node* node = world.CreateNode("Confetti");
    auto* particles = node->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    particles->rateOverTime = 0.0f;
    // The limit equals the burst's size, so the whole burst has room: 140 or 1000 particles.
    particles->maxParticles = static_cast<int>(state.range(0));
    particles->bursts = {{0.0f, static_cast<int>(state.range(0))}};
    // Far longer than the few steps of 1/60 second taken here, so no particle dies before it is
    // measured.
    particles->startLifetime = 100.0f;
    engine::Node* image = node->CreateChild("EffectImage");
    image->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1080});
    auto* drawer = image->AddComponent<UiParticles>();
    drawer->sources = {particles};
    drawer->palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    drawer->spinDegreesPerSecond = 720.0f;
    world.Step();
    particles->Play();
    world.Step();
    world.Step();
    for (auto _ : state) {
        // Without this, GetMesh could hand back the mesh it already has and the loop would time no
        // rebuilding.
        drawer->SetVerticesDirty();
        benchmark::DoNotOptimize(drawer->GetMesh().vertices.data());
    }
    state.counters["quads"] = static_cast<double>(drawer->drawnQuads());
    engine::Time::Reset();
}
BENCHMARK(BM_ConfettiQuads)->Arg(140)->Arg(1000);

void BM_SaleArithmetic(benchmark::State& state) {
    float t = 0.0f;
    for (auto _ : state) {
        // Moves the inputs on each pass: the first uses a price base of 1000.25, a rating time of
        // 0.25 and 25 for the time away.
        t += 0.25f;
        benchmark::DoNotOptimize(SaleRules::Price(1000.0f + t, 2.0f, 3.0f, 20.0f));
        benchmark::DoNotOptimize(SaleRules::RatingKey(t, 60));
        benchmark::DoNotOptimize(SaleRules::AwayEarnings(t * 100.0f, 5.0f, 100.0f));
    }
}
BENCHMARK(BM_SaleArithmetic);

}  // namespace
}  // namespace facet
