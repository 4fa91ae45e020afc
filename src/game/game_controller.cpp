/*
 * Runs the drawing screen: loads pictures, moves the cameras, pays income, shows the tutorial
 * hints and handles pause and resume. Awake publishes the controller through instance_ and
 * installs hooks through which other code reaches it; Start handles the return from an earlier
 * pause and loads the first picture. Update then aims the cameras, refreshes DoNotDraw, adds
 * income under that flag and steps the tutorial. The touch, swipe and upgrade handlers take down
 * the hints that TutorialStep put up.
 */
#include "game/game_controller.h"

#include <cmath>
#include <utility>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "drawing/drawing_context.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/frame_rate.h"
#include "engine/l10n/localization.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/drawing_framing.h"
#include "game/play_screen.h"
#include "game/scene_services.h"
#include "game/speed2x.h"
#include "host/ads_manager.h"
#include "progress/user_progress.h"

namespace facet {

using engine::Log;
using engine::Vec3;
using Mode = PolyPicture::Mode;

// Not an owner: Awake sets it, OnDestroy clears it, and the installed hooks check it for null when
// they are called.
GameController* GameController::instance_ = nullptr;

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kDrawModeCameraSmoothing = 0.1f;
constexpr float kIconCameraSizeFactor = 0.6f;
constexpr float kTutorialDrawSeconds = 5.0f;
constexpr float kSwipeTutorialDrawSeconds = 10.0f;
const Vec3 kUpgradeHintOffset{12.0f, -22.0f, 0.0f};
constexpr float kPopupCloseSeconds = 0.5f;

// Looks at root nodes only, and passes over a tagged root that has no Camera. The engine's own
// main camera is the fallback.
engine::Camera* FindMainCamera(engine::World& world) {
    for (size_t i = 0; i < world.rootCount(); ++i) {
        engine::Node* root = world.GetRoot(i);
        if (root->tag == "MainCamera")
            if (auto* camera = root->GetComponent<engine::Camera>())
                return camera;
    }
    return engine::Camera::main();
}

void SetActive(engine::Node* node, bool active) {
    if (node)
        node->SetActive(active);
}

// The callback is taken by value so that it lives in the coroutine across the wait. A delay of
// zero or less still waits for the end of the frame, so the callback does not run inside the
// caller.
engine::Routine CallAfter(float seconds, GameController::CallAfterDelay callback) {
    if (seconds > 0.0f)
        co_await engine::WaitSeconds{seconds};
    else
        co_await engine::EndOfFrame{};
    if (callback)
        callback();
}

}  // namespace

void GameController::Awake() {
    mainCamera = FindMainCamera(world());
    instance_ = this;
    engine::FrameRate::SetTarget(kTargetFrameRate);
    InstallSeams();
}

void GameController::OnDestroy() {
    // Only the controller that is still current clears the hooks. If another one has awakened
    // since, instance_ and the hooks serve that one and must stay.
    if (instance_ == this) {
        instance_ = nullptr;
        DrawingContext::Current().doNotDraw = nullptr;
        DrawingContext::Current().loadFromTextFiles = nullptr;
        DrawingContext::Current().popupsFreezeParticles = nullptr;
        DrawingContext::Current().particles = nullptr;
        DrawingContext::Current().mainCamera = nullptr;
        CatalogueSeams::Reset();
    }
}

// The hooks capture nothing and look instance_ up on each call, so they hold no pointer to a
// controller. Those that need one answer false, null or 0 when there is none.
void GameController::InstallSeams() {
    DrawingContext& drawing = DrawingContext::Current();
    drawing.doNotDraw = [] { return instance_ && instance_->DoNotDraw; };
    drawing.loadFromTextFiles = [] { return LoadPicturesFromTextFiles; };
    drawing.popupsFreezeParticles = [] { return instance_ && instance_->freezeParticles.AnyUp(); };
    drawing.particles = [] { return instance_ ? instance_->particles : nullptr; };
    drawing.mainCamera = [] { return instance_ ? instance_->mainCamera : nullptr; };
    CatalogueSeams::SetCurrentLevelNumberSource(
        [] { return instance_ ? instance_->CurrentLevelNumber() : 0; });
    CatalogueSeams::SetTranslator(
        [](std::string_view key) { return engine::Localization::Instance().Translate(key); });
}

void GameController::Start() {
    UserProgress& progress = UserProgress::Instance();
    engine::Audio::SetPaused(progress.SoundOff());
    AdsManager::Instance().Init();
    // A fresh start counts as a return too: the closing time saved by the last pause, if there is
    // one, is turned into time away here.
    HandleResume();
    PlayScreen* screen = PlayScreen::Instance();
    // Only the node is switched off; UpdateCamera goes on aiming this camera, so it is in place
    // when it is switched on.
    if (screen && screen->PicturesIconCamera)
        screen->PicturesIconCamera->node()->SetActive(false);

    // The last drawn picture is preferred and only shown; without one, the next picture starts
    // being drawn. Neither load asks for an interstitial.
    Chapters& chapters = Chapters::Instance();
    if (PictureDef* last = chapters.GetLastDrawnPicture())
        LoadNewPicture(*last, Mode::ViewMode, false);
    else if (PictureDef* next = chapters.GetNextPicture())
        LoadNewPicture(*next, Mode::DrawMode, false);
    else
        Log::Error("GameController: the catalogue has no picture to start with");
}

// The order matters: AddIncome reads the DoNotDraw worked out just before it, and TutorialStep
// compares prices with money that already includes this frame's income.
void GameController::Update() {
    UpdateCamera();
    DoNotDraw = ComputeDoNotDraw();
    AddIncome();
    TutorialStep();
}

bool GameController::ComputeDoNotDraw() const {
    return AdsManager::Instance().IsAdPlaying || stopDrawing.AnyUp();
}

// A rate of 30 per second over a frame of 0.02 seconds pays 0.6, or 1.2 at double speed. Nothing
// is paid without a picture, once it is completed, or while drawing is held back.
void GameController::AddIncome() {
    if (!picture || picture->Completed || DoNotDraw)
        return;
    Upgrades& upgrades = Upgrades::Instance();
    // Rates are 32-bit: the product is rounded as a float before it meets the 64-bit money.
    const float perFrame = upgrades.getRewardPerSecond() * engine::Time::deltaTime();
    double income = static_cast<double>(perFrame);
    if (upgrades.Is2xSpeed)
        income *= 2.0;
    UserProgress::Instance().Money += income;
    // Asked only on frames that paid income, so the bonus does not come up while a blocking panel
    // or an ad does.
    if (SceneServices::Current().BonusShouldShow())
        SceneServices::Current().BonusShow();
}

void GameController::UpdateCamera() {
    if (!picture || !mainCamera)
        return;
    const bool drawing = picture->drawMode == Mode::DrawMode;
    // While drawing, the camera covers a tenth of the remaining way on each update: a size of 10
    // heading for 5 becomes 9.5, then 9.05. In the other modes a factor of 1 puts it in place at
    // once.
    const float t = drawing ? kDrawModeCameraSmoothing : 1.0f;
    engine::Node* cam = mainCamera->node();
    const Vec3 center = picture->VisibleTrianglesCenter;
    const Vec3 current = cam->position();
    if (drawing) {
        FramingInput in;
        in.visibleMaxWidth = picture->VisibleTrianglesMaxWidth;
        in.visibleCentre = center;
        in.pictureCentre = picture->node()->position();
        in.pictureWidth = picture->Width;
        in.pictureHeight = picture->Height;
        in.viewAspect = mainCamera->aspect();
        in.finished = picture->Completed;
        const FramingTarget target = DrawingCameraTarget(drawingFraming, in);
        mainCamera->orthographicSize = engine::Lerp(mainCamera->orthographicSize, target.size, t);
        // The target's z is unused; keeping the current z leaves the camera's distance alone.
        cam->SetPosition(Vec3::Lerp(current, {target.position.x, target.position.y, current.z}, t));
    } else {
        // Outside draw mode drawingFraming plays no part: the size is the drawn width itself, and
        // the camera sits ViewModeOffsetY below the centre, which shows the picture higher.
        mainCamera->orthographicSize =
            engine::Lerp(mainCamera->orthographicSize, picture->VisibleTrianglesMaxWidth, t);
        cam->SetPosition(Vec3::Lerp(current, {center.x, center.y - ViewModeOffsetY, current.z}, t));
    }

    PlayScreen* screen = PlayScreen::Instance();
    if (!screen || !screen->PicturesIconCamera)
        return;
    engine::Camera* icon = screen->PicturesIconCamera;
    icon->node()->SetRotation(cam->rotation());
    // The saved icons keep the picture's own framing: without the air the drawing view adds.
    const float margin = drawing && drawingFraming.margin > 0.0f ? drawingFraming.margin : 1.0f;
    // Dividing by the margin takes the added air out again: a main size of 10 with margin 1.25
    // gives 10 / 1.25 * 0.6 = 4.8.
    icon->orthographicSize = mainCamera->orthographicSize / margin * kIconCameraSizeFactor;
    const Vec3 camPos = cam->position();
    // While drawing, the icon camera looks straight at the drawn centre, without the offset and
    // lift the main camera has. In the other modes it shares the main camera's position.
    icon->node()->SetPosition(drawing ? Vec3{center.x, center.y, camPos.z} : camPos);
}

// Runs on every update. Upgrades are first enabled for everyone, then the first three pictures
// (index 0 to 2) take that back and release at most the one upgrade they teach. Later pictures
// keep them all.
void GameController::TutorialStep() {
    Upgrades& upgrades = Upgrades::Instance();
    upgrades.EnableAllUpgrades(true);
    if (!picture || !picture->PicDef)
        return;
    PlayScreen* screen = PlayScreen::Instance();
    UserProgress& progress = UserProgress::Instance();
    const bool drawing = picture->drawMode == Mode::DrawMode;
    const float drawTime = picture->DrawTime;
    SceneServices& panels = SceneServices::Current();
    switch (picture->PicDef->IndexInGame) {
        case 0:
            upgrades.EnableAllUpgrades(false);
            // The saved flag, set before the hint goes up, makes this a one-time hint even though
            // the test runs on each update.
            if (drawing && !progress.TapToSpeedUpTutorialShown() &&
                drawTime > kTutorialDrawSeconds) {
                progress.TapToSpeedUpTutorialShown(true);
                if (screen)
                    SetActive(screen->tapToSpeedupTutorial, true);
            }
            // Waits for the first hint's flag as well as for ten seconds of drawing, so the two
            // hints come in order.
            if (drawing && progress.TapToSpeedUpTutorialShown() &&
                drawTime > kSwipeTutorialDrawSeconds && !progress.SwipeToRotateTutorialShown()) {
                progress.SwipeToRotateTutorialShown(true);
                if (screen)
                    SetActive(screen->swipeToRotateTutorial, true);
            }
            break;
        case 1:
            upgrades.EnableAllUpgrades(false);
            upgrades.Pens.IsEnabled = drawTime > kTutorialDrawSeconds;
            // The IsUp test keeps the block from running again while the hint is showing. Money
            // must exceed the price, not just equal it.
            if (upgrades.Pens.IsEnabled &&
                progress.Money > static_cast<double>(upgrades.Pens.getNextLevelPrice()) && screen &&
                screen->upgradeTutorial && !PlayScreen::IsUp(screen->upgradeTutorial)) {
                screen->upgradeTutorial->SetActive(true);
                panels.PlaceScrollerSoPenIsVisible();
                panels.DisableScrolling();
                // Placed last, from a text position read after the scroller has been moved to show
                // the pen.
                screen->upgradeTutorial->SetPosition(panels.PenValueTextPosition() +
                                                     kUpgradeHintOffset);
            }
            break;
        case 2:
            upgrades.EnableAllUpgrades(false);
            upgrades.Speed.IsEnabled = drawTime > kTutorialDrawSeconds;
            // As for the pens, but also limited to level 1 or below: once speed has been bought up
            // to level 2 the hint does not return.
            if (upgrades.Speed.IsEnabled &&
                progress.Money > static_cast<double>(upgrades.Speed.getNextLevelPrice()) &&
                upgrades.Speed.CurrentLevel <= 1 && screen && screen->upgradeTutorial &&
                !PlayScreen::IsUp(screen->upgradeTutorial)) {
                screen->upgradeTutorial->SetActive(true);
                panels.PlaceScrollerSoSpeedIsVisible();
                panels.DisableScrolling();
                screen->upgradeTutorial->SetPosition(panels.SpeedValueTextPosition() +
                                                     kUpgradeHintOffset);
            }
            break;
        default:
            break;
    }
}

void GameController::OnApplicationPause(bool paused) {
    if (paused)
        HandlePause();
    else
        HandleResume();
}

// Stops game time and notes the moment of leaving, from which HandleResume works out the time
// away. The time must be set before the save, or the saved progress would lack it.
void GameController::HandlePause() {
    engine::Time::SetTimeScale(0.0f);
    UserProgress& progress = UserProgress::Instance();
    progress.LastClosedTime = UtcNow();
    // The game may not come back: this one is on the disk before the pause goes on.
    progress.SaveToDisk();
}

void GameController::HandleResume() {
    // Restored before the early return below, so time runs again even when no closing time was
    // noted.
    engine::Time::SetTimeScale(1.0f);
    UserProgress& progress = UserProgress::Instance();
    // MinValue stands for no pause waiting to be handled, as on a first run or after an earlier
    // resume.
    if (!(progress.LastClosedTime > DateTime::MinValue()))
        return;
    const int64_t ticks = UtcNow().ticks - progress.LastClosedTime.ticks;
    const double away = static_cast<double>(ticks) / static_cast<double>(DateTime::kTicksPerSecond);
    Log::Info("Resume {0} secs", away);
    // The offline-earnings popup installs this call; without the popup nothing is shown.
    SceneServices::Current().AwayPopupShow(static_cast<float>(away));
    // Clearing the time makes one absence count once: a second resume without a pause between them
    // returns early above.
    progress.LastClosedTime = DateTime::MinValue();
    progress.SaveSoon();
}

// Levels count from 1, so index 0 is level 1, and 0 means no picture is loaded.
int GameController::CurrentLevelNumber() const {
    if (!picture || !picture->PicDef)
        return 0;
    return picture->PicDef->IndexInGame + 1;
}

// Uses the DoNotDraw of the latest update rather than working it out again.
bool GameController::DrawingPictureRightNow() const {
    return !DoNotDraw && picture && picture->drawMode == Mode::DrawMode;
}

// Loads the picture first, then sets the interface for the requested mode: the info node and both
// buttons show only while drawing.
void GameController::LoadNewPicture(const PictureDef& pic, Mode mode, bool allowInterstitial) {
    if (allowInterstitial)
        ShowInterstitialIfNeeded();
    DoLoadNewPicture(pic, mode);
    PlayScreen* screen = PlayScreen::Instance();
    if (!screen)
        return;
    const bool drawing = mode == Mode::DrawMode;
    if (screen->drawModeInfoNode)
        screen->drawModeInfoNode->SetActive(drawing);
    SetActive(screen->helpButton, drawing);
    SetActive(screen->chaptersButton, drawing);
    // Overrides the two calls above: the first picture starts without these buttons, and
    // OnSwipeEnded brings them back when the swipe hint is done.
    if (pic.IndexInGame == 0) {
        SetActive(screen->helpButton, false);
        SetActive(screen->chaptersButton, false);
    }
    if (screen->animator) {
        screen->animator->Play(screen->IsIPnoneX ? "show_draw_ui_iphoneX" : "show_draw_ui", -1,
                               1.0f);
        // Must follow Play: zero speed holds the state at the point it was started from, 1.0f,
        // instead of letting it run.
        screen->animator->SetSpeed(0.0f);
    }
}

// Loads the picture, or a later one if that fails, then sets the node's pose for the mode.
// Everything after the loop runs only once a load has succeeded.
void GameController::DoLoadNewPicture(const PictureDef& pic, Mode mode) {
    if (!picture) {
        Log::Error("GameController: no picture in the scene to load \"{}\" into", pic.Name);
        return;
    }
    // A picture that cannot be loaded is named and passed over for the next one: without it
    // the game would wait for good on a picture that never comes.
    const PictureDef* loading = &pic;
    for (std::size_t tried = 0;; ++tried) {
        try {
            picture->InitWithPictureDef(*loading, mode);
            break;
        } catch (const std::exception& e) {
            Log::Error("Picture \"{}\" cannot be loaded, going on with the next one: {}",
                       loading->Name, e.what());
            Chapters& chapters = Chapters::Instance();
            const PictureDef* next = chapters.GetNextPicture(const_cast<PictureDef&>(*loading));
            // Ends the search when there is no next picture, when the next is the same one, or
            // when the count runs out, which stops a circle of failing pictures. With 3 pictures,
            // the fourth failed load gives up.
            if (next == nullptr || next == loading || tried >= chapters.AllPictures.size()) {
                Log::Error("GameController: no picture after \"{}\" can be loaded", loading->Name);
                return;
            }
            loading = next;
        }
    }
    PlayScreen* screen = PlayScreen::Instance();
    if (screen)
        SceneServices::Current().TopPanelStartDrawNewPicture();
    if (PenDecorator* pen = Decorators::Instance().CurrentPen())
        picture->SetPenType(*pen);
    engine::Node* node = picture->node();
    // Icon and view modes only need a scale and leave here; what follows the switch is for drawing
    // alone.
    switch (mode) {
        case Mode::SaveIconMode:
            node->SetLocalScale(Vec3::One());
            return;
        case Mode::ViewMode:
            node->SetLocalScale({0.7f, 0.7f, 0.7f});
            return;
        case Mode::DrawMode:
            break;
    }
    if (screen && PlayScreen::IsUp(screen->sellScreen))
        SceneServices::Current().SellPictureHide();
    const bool tall = screen && screen->IsIPnoneX;
    Vec3 p = node->position();
    // A height of 7.6 puts the node at y = 2, or at 1.9 on the tall screen. x and z stay as they
    // were.
    p.y = tall ? picture->Height / 4.0f : picture->Height / 3.8f;
    node->SetPosition(p);
    // Both turns are about the node's own axes, so the second tilts about an x axis the first has
    // already turned. Swapping them would give a different pose.
    node->Rotate({0.0f, -10.0f, 0.0f}, engine::Space::Self);
    node->Rotate({5.0f, 0.0f, 0.0f}, engine::Space::Self);
}

void GameController::WaitAndCall(float seconds, CallAfterDelay callback) {
    StartRoutine(CallAfter(seconds, std::move(callback)));
}

// Each ended touch is passed on as a tap to speed2x. The hint can be hidden without a check, as
// hiding a hidden node changes nothing and its saved flag keeps it from returning.
void GameController::OnTouchEnded() {
    PlayScreen* screen = PlayScreen::Instance();
    if (!screen)
        return;
    if (screen->speed2x)
        screen->speed2x->onTap();
    SetActive(screen->tapToSpeedupTutorial, false);
}

// Does nothing unless the swipe hint is up, so ordinary swipes leave the buttons alone.
void GameController::OnSwipeEnded() {
    PlayScreen* screen = PlayScreen::Instance();
    if (!screen || !PlayScreen::IsUp(screen->swipeToRotateTutorial))
        return;
    screen->swipeToRotateTutorial->SetActive(false);
    SetActive(screen->helpButton, true);
    SetActive(screen->chaptersButton, true);
}

// Undoes what TutorialStep did for the pen hint: hides it and gives scrolling back. A pen bought
// while no hint is up changes nothing here.
void GameController::OnPenUpgradeTutorialCompleted() {
    PlayScreen* screen = PlayScreen::Instance();
    if (!screen || !PlayScreen::IsUp(screen->upgradeTutorial))
        return;
    screen->upgradeTutorial->SetActive(false);
    SceneServices::Current().EnableScrolling();
}

void GameController::OnSpeedUpgradeTutorialCompleted() {
    PlayScreen* screen = PlayScreen::Instance();
    if (!screen || !PlayScreen::IsUp(screen->upgradeTutorial))
        return;
    screen->upgradeTutorial->SetActive(false);
    SceneServices::Current().EnableScrolling();
    // The hint is already down and scrolling restored by now, whatever the level. The completion
    // popup comes only when this upgrade brought speed to exactly level 2.
    if (Upgrades::Instance().Speed.CurrentLevel != 2 || !screen->tutorialCompleted)
        return;
    engine::Node* popup = screen->tutorialCompleted->node();
    popup->SetActive(true);
    // Shrunk to nothing before popup_show starts, so the content does not appear at full size
    // first.
    if (engine::Node* content = popup->Find("Content"))
        content->SetLocalScale(Vec3::Zero());
    screen->tutorialCompleted->Play("popup_show");
    // The confetti waits half a second after the popup starts to open. The lambda keeps a plain
    // pointer, so the popup's node has to outlive the wait.
    WaitAndCall(kPopupCloseSeconds, [popup] {
        SceneServices::Current().PlayEffect("Confetti",
                                            popup->GetComponent<engine::RectTransform>());
    });
}

void GameController::OnCompleteTutorialClosed() {
    PlayScreen* screen = PlayScreen::Instance();
    if (!screen || !screen->tutorialCompleted)
        return;
    screen->tutorialCompleted->Play("popup_hide");
    engine::Node* popup = screen->tutorialCompleted->node();
    // Switched off only after half a second, which leaves popup_hide time to be seen; doing it at
    // once would cut the animation short.
    WaitAndCall(kPopupCloseSeconds, [popup] { popup->SetActive(false); });
}

}  // namespace facet
