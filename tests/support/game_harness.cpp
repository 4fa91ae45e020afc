#include "support/game_harness.h"

#include <cmath>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "drawing/drawing_context.h"
#include "economy/upgrades.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "engine/device/frame_rate.h"
#include "engine/device/vibration.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/l10n/localization.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game_controller.h"
#include "game/touch_controls.h"
#include "host/ads_manager.h"
#include "host/host_setup.h"
#include "host/recive_android_msg_util.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"
#include "ui/draw_mode_info.h"
#include "ui/hud.h"
#include "ui/panel_seams.h"

namespace facet::test {

namespace {
// 2026-06-01 12:00:00 UTC.
constexpr double kStartUnixSeconds = 1780315200.0;
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options)
    : options_(std::move(options)),
      dir_(std::make_unique<TempDir>()),
      clock_(DateTime::FromUnixSeconds(kStartUnixSeconds)) {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(FACET_SOURCE_DIR) / "resources");
    engine::Folders::OverridePersistentData(dir_->path());
    ResetProcessState();
    engine::Time::SetFixedStep(kStep);
    engine::Graphics::SetScreenSize(options_.width, options_.height);
    engine::Input::SetScreenSize(options_.width, options_.height);
    engine::Random::Global().Seed(options_.seed);
    engine::Localization::Instance().SetLanguage(options_.lang);
    GameController::UtcClock = [this] { return clock_; };
}

GameHarness::~GameHarness() {
    world_.reset();
    ResetProcessState();
    GameController::UtcClock = nullptr;
    engine::Graphics::SetScreenSize(540, 960);
    engine::Input::SetScreenSize(1080, 1920);
    engine::Resources::SetRoot(previousRoot_);
    engine::Folders::OverridePersistentData(std::nullopt);
}

void GameHarness::ResetProcessState() {
    UserProgress::ResetInstance();
    AnalyticsProgress::ResetInstance();
    Upgrades::ResetInstance();
    Decorators::ResetInstance();
    Chapters::ResetInstance();
    AdsManager::ResetInstance();
    DrawingContext::Reset();
    PanelSeams::Reset();
    CatalogueSeams::Reset();
    SendMsgAndroidUtil::ResetStatics();
    ReciveAndroidMsgUtil::ResetStatics();
    engine::Localization::Instance().Reset();
    engine::Audio::UseDriver(nullptr);
    engine::Audio::SetPaused(false);
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Vibration::ResetCount();
    engine::FrameRate::SetTarget(0);
}

UserProgress& GameHarness::Progress() {
    return UserProgress::Instance();
}

const std::filesystem::path& GameHarness::dataDir() const {
    return dir_->path();
}

void GameHarness::SetClock(DateTime now) {
    clock_ = now;
}

void GameHarness::AdvanceClock(double seconds) {
    clock_.ticks += static_cast<int64_t>(seconds * static_cast<double>(DateTime::kTicksPerSecond));
}

void GameHarness::Boot() {
    world_ = std::make_unique<engine::World>();
    world_->Service<engine::RenderSystem>();
    engine::ConnectInterfaceToRenderer(*world_);
    engine::Audio::AttachTo(*world_);
    InstallHost(options_.host, *world_);
    const scene::SceneOptions sceneOptions = options_.scene;
    world_->LoadScene(scene::kSceneName,
                      [sceneOptions](engine::World& w) { scene::BuildGameScene(w, sceneOptions); });
}

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Input::BeginFrame();
        world_->Step();
    }
}

void GameHarness::Seconds(float seconds) {
    Frames(static_cast<int>(std::lround(seconds / kStep)));
}

engine::Node* GameHarness::Find(std::string_view path) const {
    return world_ ? world_->Find(path) : nullptr;
}

void GameHarness::RunPointerFrames(engine::ScriptedPointer& pointer) {
    while (pointer.FeedFrame()) {
        engine::Input::BeginFrame();
        world_->Step();
    }
}

bool GameHarness::Tap(std::string_view path) {
    engine::Node* node = Find(path);
    if (!node || !node->activeInHierarchy())
        return false;
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect)
        return false;
    // Bring the layout up to date so the centre is where the player sees it.
    world_->Service<engine::UiSystem>().RefreshLayout();
    TapAt(rect->ScreenCenter());
    return true;
}

void GameHarness::TapAt(engine::Vec2 screen) {
    engine::ScriptedPointer pointer;
    pointer.Press(screen).Release();
    RunPointerFrames(pointer);
}

void GameHarness::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
    engine::ScriptedPointer pointer;
    pointer.Press(from).MoveTo(to, frames).Release();
    RunPointerFrames(pointer);
}

engine::Vec2 GameHarness::DrawingAreaPoint() const {
    // The middle of the picture's part of the screen: below the money line and the gauge, above
    // the upgrades panel at the bottom, clear of the corner buttons.
    return {static_cast<float>(options_.width) * 0.5f, static_cast<float>(options_.height) * 0.55f};
}

void GameHarness::Pause() {
    world_->SetPaused(true);
}

void GameHarness::Resume() {
    world_->SetPaused(false);
}

HUD* GameHarness::hud() const {
    return HUD::Instance();
}

GameController* GameHarness::controller() const {
    return GameController::Instance();
}

PolyPicture* GameHarness::picture() const {
    GameController* gc = controller();
    return gc ? gc->picture : nullptr;
}

TouchControls* GameHarness::touch() const {
    return TouchControls::Instance();
}

Speed2x* GameHarness::gauge() const {
    HUD* h = hud();
    return h && h->drawModeInfo ? h->drawModeInfo->speed2x : nullptr;
}

double GameHarness::money() const {
    return UserProgress::Instance().Money;
}

}  // namespace facet::test
