/*
 * Runs the real game scene without a window, one fixed step at a time. The constructor resets and
 * configures the process-wide services, Boot builds the world, and the time and pointer methods
 * all end in Step, which advances the input, the world and the frame count. Questions about the
 * screen go through the remembered paths and a layout refreshed at most once per frame and screen
 * size. Since the services are shared by the process, only one such game can sensibly exist at a
 * time.
 */
#include "app/headless/headless_game.h"

#include <cmath>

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
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game_controller.h"
#include "game/game_records.h"
#include "game/touch_controls.h"
#include "host/host_setup.h"
#include "progress/user_progress.h"
#include "ui/hud/draw_mode_info.h"
#include "ui/hud/hud.h"

namespace facet::app {

HeadlessGame::HeadlessGame(Options options)
    : options_(std::move(options)), clock_(options_.clockStart) {
    // Saved before the root can change, so that the destructor can put it back.
    previousRoot_ = engine::Resources::Root();
    if (options_.resources)
        engine::Resources::SetRoot(*options_.resources);
    if (options_.dataDir)
        engine::Folders::OverridePersistentData(*options_.dataDir);
    // The reset comes before the step, screen sizes, seed and language are set, so that those
    // settings have the last word.
    ResetProcessState();
    engine::Time::SetFixedStep(kStep);
    engine::Graphics::SetScreenSize(options_.width, options_.height);
    engine::Input::SetScreenSize(options_.width, options_.height);
    engine::Random::Global().Seed(options_.seed);
    engine::Localization::Instance().SetLanguage(options_.lang);
    // The lambda reads clock_ at each call, so SetClock and AdvanceClock take effect at once. It
    // holds this object's address, which is why the destructor has to remove it.
    GameController::UtcClock = [this] { return clock_; };
}

HeadlessGame::~HeadlessGame() {
    // The world goes first, while the records, services and clock its nodes may use are still in
    // place. The remembered nodes belonged to it and are dropped next.
    world_.reset();
    found_.Clear();
    ResetProcessState();
    GameController::UtcClock = nullptr;
    // The screen sizes go back to fixed values, whereas the resource root returns to the one saved
    // by the constructor.
    engine::Graphics::SetScreenSize(540, 960);
    engine::Input::SetScreenSize(1080, 1920);
    engine::Resources::SetRoot(previousRoot_);
    if (options_.dataDir)
        engine::Folders::OverridePersistentData(std::nullopt);
}

void HeadlessGame::ResetProcessState() {
    GameRecords::Reset();
    engine::Localization::Instance().Reset();
    engine::Audio::UseDriver(nullptr);
    engine::Audio::SetPaused(false);
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Vibration::ResetCount();
    engine::FrameRate::SetTarget(0);
}

UserProgress& HeadlessGame::Progress() {
    return UserProgress::Instance();
}

void HeadlessGame::SetClock(DateTime now) {
    clock_ = now;
}

void HeadlessGame::AdvanceClock(double seconds) {
    // The cast drops any fraction of a tick. A negative number of seconds moves the clock back.
    clock_.ticks += static_cast<int64_t>(seconds * static_cast<double>(DateTime::kTicksPerSecond));
}

void HeadlessGame::Boot() {
    world_ = std::make_unique<engine::World>();
    found_.Clear();
    // No frame count equals -1, so the first look at the new world's screen refreshes the layout
    // even if no frame has run since.
    layoutRefreshedAt_ = -1;
    world_->Service<engine::RenderSystem>();
    engine::ConnectInterfaceToRenderer(*world_);
    engine::Audio::AttachTo(*world_);
    const std::shared_ptr<DesktopHost> host = InstallHost(options_.host, *world_);
    const scene::SceneOptions sceneOptions = options_.scene;
    world_->LoadScene(scene::kSceneName,
                      [sceneOptions](engine::World& w) { scene::BuildGameScene(w, sceneOptions); });
    if (host)
        host->SetOverlay(scene::SponsorBreakOverlayOf(*world_));
}

void HeadlessGame::Step() {
    engine::Input::BeginFrame();
    // Tests that take pictures put a GL backend in; without one nothing would be seen.
    world_->SetDrawing(engine::Graphics::backend().drawsPixels());
    world_->Step();
    // Counting the frame also makes the last layout refresh out of date, so the next ShownRect
    // refreshes again.
    ++frames_;
    // The clock moves after the world's step, so a frame sees the time at which it began.
    if (options_.clockFollowsFrames)
        AdvanceClock(kStep);
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Step();
    }
}

void HeadlessGame::Seconds(float seconds) {
    // 2.5 seconds become 150 frames, and 0.01 seconds (0.6 of a step) become 1. Rounding matters
    // because a division that lands just under a whole number would lose a frame if it were cut
    // off.
    Frames(static_cast<int>(std::lround(seconds / kStep)));
}

engine::Node* HeadlessGame::Find(std::string_view path) const {
    return world_ ? found_.Find(*world_, path) : nullptr;
}

engine::RectTransform* HeadlessGame::ShownRect(std::string_view path) const {
    return ShownRect(Find(path));
}

engine::RectTransform* HeadlessGame::ShownRect(const engine::Node* node) const {
    // A node that is itself active still counts as hidden when one of its parents is not active.
    if (!node || !node->activeInHierarchy())
        return nullptr;
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect)
        return nullptr;
    // Bring the layout up to date so the rectangle is where the player sees it.
    const std::pair<int, int> screen{engine::Graphics::screenWidth(),
                                     engine::Graphics::screenHeight()};
    // The screen size is compared as well, because it can change without a frame having run.
    if (layoutRefreshedAt_ != frames_ || layoutScreen_ != screen) {
        world_->Service<engine::UiSystem>().RefreshLayout();
        layoutRefreshedAt_ = frames_;
        layoutScreen_ = screen;
    }
    return rect;
}

std::optional<engine::Vec2> HeadlessGame::ScreenCenterOf(std::string_view path) const {
    if (engine::RectTransform* rect = ShownRect(path))
        return rect->ScreenCenter();
    return std::nullopt;
}

std::optional<engine::Rect> HeadlessGame::ScreenRectOf(std::string_view path) const {
    if (engine::RectTransform* rect = ShownRect(path))
        return rect->ToScreenSpace();
    return std::nullopt;
}

std::optional<engine::Rect> HeadlessGame::ScreenRectOf(const engine::Node& node) const {
    if (engine::RectTransform* rect = ShownRect(&node))
        return rect->ToScreenSpace();
    return std::nullopt;
}

void HeadlessGame::RunPointerFrames(engine::ScriptedPointer& pointer) {
    // One world step follows each frame of input the pointer feeds, until its script has run out.
    while (pointer.FeedFrame())
        Step();
}

bool HeadlessGame::Tap(std::string_view path) {
    // The position is taken once, before the press; a node that moves during the tap is not
    // followed.
    const std::optional<engine::Vec2> at = ScreenCenterOf(path);
    if (!at)
        return false;
    TapAt(*at);
    return true;
}

void HeadlessGame::TapAt(engine::Vec2 screen) {
    engine::ScriptedPointer pointer;
    pointer.Press(screen).Release();
    RunPointerFrames(pointer);
}

void HeadlessGame::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
    engine::ScriptedPointer pointer;
    // With 10 frames of movement this takes 12 in all: the press, the 10 moves and the release.
    pointer.Press(from).MoveTo(to, frames).Release();
    RunPointerFrames(pointer);
}

engine::Vec2 HeadlessGame::DrawingAreaPoint() const {
    // The middle of the picture's part of the screen: below the money line and the gauge, above
    // the upgrades panel at the bottom, clear of the corner buttons.
    return {static_cast<float>(options_.width) * 0.5f, static_cast<float>(options_.height) * 0.55f};
}

// Needs Boot to have run, as Resume does: unlike Find, neither checks for a world.
void HeadlessGame::Pause() {
    world_->SetPaused(true);
}

void HeadlessGame::Resume() {
    world_->SetPaused(false);
}

HUD* HeadlessGame::hud() const {
    return HUD::Instance();
}

GameController* HeadlessGame::controller() const {
    return GameController::Instance();
}

PolyPicture* HeadlessGame::picture() const {
    GameController* gc = controller();
    return gc ? gc->picture : nullptr;
}

TouchControls* HeadlessGame::touch() const {
    return TouchControls::Instance();
}

// Null when the HUD or its draw mode panel does not exist yet, so callers have to test the result.
Speed2x* HeadlessGame::gauge() const {
    HUD* h = hud();
    return h && h->drawModeInfo ? h->drawModeInfo->speed2x : nullptr;
}

double HeadlessGame::money() const {
    return UserProgress::Instance().Money;
}

}  // namespace facet::app
