// One frame of the whole game scene, headless: the controller, the drawing HUD's texts, the
// touch controls, the gauge, the pens on the first picture and the interface layout, as a new
// player sees them while the first picture is drawn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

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

namespace {

using namespace facet;

void BM_GameFrameWhileDrawingTheFirstPicture(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "facet_bench_game_frame";
    std::filesystem::create_directories(dir);
    engine::Folders::OverridePersistentData(dir);
    engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    engine::Log::SetVerbose(false);
    UserProgress::ResetInstance();
    Upgrades::ResetInstance();
    Chapters::ResetInstance();
    Decorators::ResetInstance();
    // The hints would stop the drawing after five seconds.
    UserProgress::Instance().TapToSpeedUpTutorialShown(true);
    UserProgress::Instance().SwipeToRotateTutorialShown(true);
    engine::Time::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    engine::Random::Global().Seed(3);
    {
        engine::World world;
        world.Service<engine::RenderSystem>();
        engine::ConnectInterfaceToRenderer(world);
        InstallHost("desktop", world);
        world.LoadScene(scene::kSceneName, [](engine::World& w) { scene::BuildGameScene(w); });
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
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_GameFrameWhileDrawingTheFirstPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
