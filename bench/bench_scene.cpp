// Costs of the scene's per-frame work: the update walk, world transforms, cloning, routines.

#include <benchmark/benchmark.h>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

namespace {

using namespace facet::engine;

// Its update is one virtual call and one float addition, so the benchmarks that use it time mostly
// the engine's own overhead.
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += Time::deltaTime(); }
};

// The loop has no exit: each routine suspends at the co_await and resumes for another turn, so the
// number of live routines stays constant through the run.
struct Waiter : Component {
    Routine Loop() {
        for (;;)
            co_await NextFrame{};
    }
    void Start() override { StartRoutine(Loop()); }
};

void BM_FrameWithUpdates(benchmark::State& state) {
    Time::SetFixedStep(1.0f / 60.0f);
    World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateNode("n")->AddComponent<Spinner>();
    for (auto _ : state)
        world.Step();
    // Items are frames times components, so the reported rate is per component and the 100, 1,000
    // and 10,000 runs can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
    Time::SetFixedStep(1.0f / 60.0f);
    World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateNode("n")->AddComponent<Waiter>();
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(100)->Arg(1000);

void BM_WorldPositionAfterRootMoves(benchmark::State& state) {
    World world;
    Node* root = world.CreateNode("root");
    std::vector<Node*> leaves;
    // Each leaf sits two levels below the root, so its world position depends on the moved root
    // through an intermediate node.
    for (int i = 0; i < state.range(0); ++i)
        leaves.push_back(root->CreateChild("a")->CreateChild("b"));
    float x = 0.0f;
    for (auto _ : state) {
        // A new x every iteration makes the move a real change, so positions worked out in the
        // previous iteration no longer hold.
        root->SetLocalPosition({x += 1.0f, 0.0f, 0.0f});
        for (Node* leaf : leaves)
            benchmark::DoNotOptimize(leaf->position());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldPositionAfterRootMoves)->Arg(1000);

void BM_ClonePenLikeSubtree(benchmark::State& state) {
    World world;
    Node* templ = world.CreateNode("PenTemplate");
    templ->SetActive(false);
    templ->AddComponent<Spinner>();
    // Eight markers plus the template itself: nine nodes and nine spinners copied per clone.
    for (int i = 0; i < 8; ++i)
        templ->CreateChild("marker")->AddComponent<Spinner>();
    for (auto _ : state) {
        Node* copy = templ->Clone();
        world.Destroy(copy);
        // No Step runs in this loop, so the destroyed copy is collected explicitly; the timing
        // therefore covers clone and teardown together.
        world.CollectDestroyed();
    }
}
BENCHMARK(BM_ClonePenLikeSubtree);

void BM_TweensPerFrame(benchmark::State& state) {
    Time::SetFixedStep(1.0f / 60.0f);
    World world;
    float sink = 0.0f;
    // At 1/60 per step a length of 1e9 takes about 6e10 steps, so no tween finishes and every
    // timed frame advances the full set.
    for (int i = 0; i < state.range(0); ++i)
        Tweener::Of(world).Float(0, 1, 1e9f, [&sink](float v) { sink += v; });
    for (auto _ : state)
        world.Step();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensPerFrame)->Arg(1000);

}  // namespace
