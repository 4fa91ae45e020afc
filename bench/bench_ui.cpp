// The interface's per-frame costs: filling the draw list for a steady panel (nothing changed),
// laying a text out, and hit testing.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace facet::engine {
namespace {

// A panel of `cells` cells, each an image with a label, like the chapters grid.
struct Panel {
    World world;
    // Points at a node created in the world above, which must outlive any use of it.
    Node* canvas = nullptr;
    explicit Panel(int cells) {
        Graphics::SetScreenSize(1080, 1920);
        canvas = CreateCanvasNode(world, "Canvas");
        for (int i = 0; i < cells; ++i) {
            Node* cell = canvas->CreateChild("Level_" + std::to_string(i));
            auto* rt = cell->AddComponent<RectTransform>();
            rt->SetSizeDelta({150, 150});
            // Six columns at a pitch of 160, leaving a gap of 10 between cells of 150. Cell 0
            // lands at (-400, -800); cell 7 has remainder 1 and integer quotient 1, so it lands at
            // (-240, -640).
            rt->SetAnchoredPosition(
                {static_cast<float>((i % 6) * 160 - 400), static_cast<float>((i / 6) * 160 - 800)});
            cell->AddComponent<Image>();
            Node* label = cell->CreateChild("Number");
            // The label stretches over its cell, so the centred number is placed relative to the
            // whole cell.
            label->AddComponent<RectTransform>()->Stretch();
            auto* text = label->AddComponent<Text>();
            text->SetText(std::to_string(i + 1));
            text->SetFontSize(40);
            text->SetAlignment(TextAnchor::MiddleCenter);
        }
    }
};

void BM_SteadyDrawList(benchmark::State& state) {
    Panel panel(static_cast<int>(state.range(0)));
    UiSystem& ui = panel.world.Service<UiSystem>();
    // The first build happens outside the timing, so the loop measures only repeated builds of an
    // unchanged panel.
    ui.BuildDrawList();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
    state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
}
BENCHMARK(BM_SteadyDrawList)->Arg(30)->Arg(300);

void BM_Raycast(benchmark::State& state) {
    Panel panel(300);
    UiSystem& ui = panel.world.Service<UiSystem>();
    // Layout is brought up to date once beforehand; nothing moves in the loop, so the timing is
    // the hit test alone.
    ui.RefreshLayout();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.Raycast({540, 960}));
}
BENCHMARK(BM_Raycast);

void BM_TextLayoutMoneyLine(benchmark::State& state) {
    const FontPtr font = Font::Default();
    // The font is dereferenced in the loop, so without one the benchmark is reported as skipped
    // and returns early.
    if (!font) {
        state.SkipWithError("the interface font is not installed");
        return;
    }
    TextLayout layout;
    UiMesh mesh;
    TextLayoutSettings s;
    s.fontSize = 40;
    // A box 600 wide and 100 high centred on the origin: x runs from -300 to 300, y from -50 to
    // 50.
    s.rect = {-300, -50, 600, 100};
    for (auto _ : state) {
        // The mesh is reused between iterations; clearing it keeps one pass's vertices out of the
        // next.
        mesh.Clear();
        layout.Build("金币:12,345,678", s, *font, &mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BM_TextLayoutMoneyLine);

}  // namespace
}  // namespace facet::engine
