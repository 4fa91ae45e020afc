// The interface shell's heavier moments in the whole scene, headless: a frame with the chapters
// screen up (21 chapters, 309 level cells laid out) and a frame with the tools panel open on its
// pens tab.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scene/game_scene.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "economy/upgrades.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "host/host_setup.h"
#include "host/send_msg_android_util.h"
#include "progress/user_progress.h"
#include "ui/chapters_scene.h"
#include "ui/hud.h"
#include "ui/tools_panel.h"

namespace {

using namespace facet;

template <typename Open>
void FrameWithPanel(benchmark::State& state, const char* folder, Open open) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    engine::Folders::OverridePersistentData(dir);
    engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    engine::Log::SetVerbose(false);
    UserProgress::ResetInstance();
    Upgrades::ResetInstance();
    Chapters::ResetInstance();
    Decorators::ResetInstance();
    engine::Time::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    engine::Random::Global().Seed(3);
    {
        engine::World world;
        world.Service<engine::RenderSystem>();
        engine::ConnectInterfaceToRenderer(world);
        InstallHost("desktop", world);
        world.LoadScene(scene::kSceneName, [](engine::World& w) { scene::BuildGameScene(w); });
        for (int i = 0; i < 5; ++i)
            world.Step();
        open(*HUD::Instance());
        for (int i = 0; i < 30; ++i)
            world.Step();
        for (auto _ : state)
            world.Step();
    }
    SendMsgAndroidUtil::ResetStatics();
    engine::Time::Reset();
    UserProgress::ResetInstance();
    Upgrades::ResetInstance();
    Chapters::ResetInstance();
    Decorators::ResetInstance();
    engine::Folders::OverridePersistentData(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_FrameWithTheChaptersScreenUp(benchmark::State& state) {
    FrameWithPanel(state, "facet_bench_chapters", [](HUD& hud) { hud.chaptersScene->Show(); });
}
BENCHMARK(BM_FrameWithTheChaptersScreenUp)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTheToolsPanelOpen(benchmark::State& state) {
    FrameWithPanel(state, "facet_bench_tools", [](HUD& hud) { hud.toolsPanel->Open(); });
}
BENCHMARK(BM_FrameWithTheToolsPanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
