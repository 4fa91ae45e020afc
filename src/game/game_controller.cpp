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
#include "game/speed2x.h"
#include "host/ads_manager.h"
#include "progress/user_progress.h"
#include "ui/draw_mode_info.h"
#include "ui/hud.h"
#include "ui/panel_seams.h"
#include "ui/top_panel.h"

namespace facet {

using engine::Log;
using engine::Vec3;
using Mode = PolyPicture::Mode;

GameController* GameController::instance_ = nullptr;

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kDrawModeCameraSmoothing = 0.1f;
constexpr float kIconCameraSizeFactor = 0.6f;
constexpr float kTutorialDrawSeconds = 5.0f;
constexpr float kSwipeTutorialDrawSeconds = 10.0f;
const Vec3 kUpgradeHintOffset{12.0f, -22.0f, 0.0f};
constexpr float kPopupCloseSeconds = 0.5f;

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

void GameController::InstallSeams() {
    DrawingContext& drawing = DrawingContext::Current();
    drawing.doNotDraw = [] { return instance_ && instance_->DoNotDraw; };
    drawing.loadFromTextFiles = [] { return LoadPicturesFromTextFiles; };
    drawing.popupsFreezeParticles = [] {
        HUD* hud = HUD::Instance();
        return hud && (hud->IsUp(hud->awayPopup) || hud->IsUp(hud->levelUp));
    };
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
    HandleResume();
    HUD* hud = HUD::Instance();
    if (hud && hud->PicturesIconCamera)
        hud->PicturesIconCamera->node()->SetActive(false);

    Chapters& chapters = Chapters::Instance();
    if (PictureDef* last = chapters.GetLastDrawnPicture())
        LoadNewPicture(*last, Mode::ViewMode, false);
    else if (PictureDef* next = chapters.GetNextPicture())
        LoadNewPicture(*next, Mode::DrawMode, false);
    else
        Log::Error("GameController: the catalogue has no picture to start with");
}

void GameController::Update() {
    UpdateCamera();
    DoNotDraw = ComputeDoNotDraw();
    AddIncome();
    TutorialStep();
}

bool GameController::ComputeDoNotDraw() const {
    const HUD* hud = HUD::Instance();
    if (!hud)
        return AdsManager::Instance().IsAdPlaying;
    // The reward and help cards stop the drawing as every other popup does, so a picture cannot
    // finish, and its sell screen come, underneath one of them.
    return hud->IsUp(hud->awayPopup) || hud->IsUp(hud->levelUp) || hud->IsUp(hud->bonusPopup) ||
           hud->IsUp(hud->sellPicture) || AdsManager::Instance().IsAdPlaying ||
           HUD::IsUp(hud->upgradeTutorial) || HUD::IsUp(hud->tapToSpeedupTutorial) ||
           HUD::IsUp(hud->swipeToRotateTutorial) || HUD::IsUp(hud->tutorialCompleted) ||
           hud->IsUp(hud->chaptersScene) || hud->IsUp(hud->rewardPopup) || HUD::IsUp(hud->help);
}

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
    if (PanelSeams::Current().BonusShouldShow())
        PanelSeams::Current().BonusShow();
}

void GameController::UpdateCamera() {
    if (!picture || !mainCamera)
        return;
    const bool drawing = picture->drawMode == Mode::DrawMode;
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
        cam->SetPosition(Vec3::Lerp(current, {target.position.x, target.position.y, current.z}, t));
    } else {
        mainCamera->orthographicSize =
            engine::Lerp(mainCamera->orthographicSize, picture->VisibleTrianglesMaxWidth, t);
        cam->SetPosition(Vec3::Lerp(current, {center.x, center.y - ViewModeOffsetY, current.z}, t));
    }

    HUD* hud = HUD::Instance();
    if (!hud || !hud->PicturesIconCamera)
        return;
    engine::Camera* icon = hud->PicturesIconCamera;
    icon->node()->SetRotation(cam->rotation());
    // The saved icons keep the picture's own framing: without the air the drawing view adds.
    const float margin = drawing && drawingFraming.margin > 0.0f ? drawingFraming.margin : 1.0f;
    icon->orthographicSize = mainCamera->orthographicSize / margin * kIconCameraSizeFactor;
    const Vec3 camPos = cam->position();
    icon->node()->SetPosition(drawing ? Vec3{center.x, center.y, camPos.z} : camPos);
}

void GameController::TutorialStep() {
    Upgrades& upgrades = Upgrades::Instance();
    upgrades.EnableAllUpgrades(true);
    if (!picture || !picture->PicDef)
        return;
    HUD* hud = HUD::Instance();
    UserProgress& progress = UserProgress::Instance();
    const bool drawing = picture->drawMode == Mode::DrawMode;
    const float drawTime = picture->DrawTime;
    PanelSeams& panels = PanelSeams::Current();
    switch (picture->PicDef->IndexInGame) {
        case 0:
            upgrades.EnableAllUpgrades(false);
            if (drawing && !progress.TapToSpeedUpTutorialShown() &&
                drawTime > kTutorialDrawSeconds) {
                progress.TapToSpeedUpTutorialShown(true);
                if (hud)
                    SetActive(hud->tapToSpeedupTutorial, true);
            }
            if (drawing && progress.TapToSpeedUpTutorialShown() &&
                drawTime > kSwipeTutorialDrawSeconds && !progress.SwipeToRotateTutorialShown()) {
                progress.SwipeToRotateTutorialShown(true);
                if (hud)
                    SetActive(hud->swipeToRotateTutorial, true);
            }
            break;
        case 1:
            upgrades.EnableAllUpgrades(false);
            upgrades.Pens.IsEnabled = drawTime > kTutorialDrawSeconds;
            if (upgrades.Pens.IsEnabled &&
                progress.Money > static_cast<double>(upgrades.Pens.getNextLevelPrice()) && hud &&
                hud->upgradeTutorial && !HUD::IsUp(hud->upgradeTutorial)) {
                hud->upgradeTutorial->SetActive(true);
                panels.PlaceScrollerSoPenIsVisible();
                panels.DisableScrolling();
                hud->upgradeTutorial->SetPosition(panels.PenValueTextPosition() +
                                                  kUpgradeHintOffset);
            }
            break;
        case 2:
            upgrades.EnableAllUpgrades(false);
            upgrades.Speed.IsEnabled = drawTime > kTutorialDrawSeconds;
            if (upgrades.Speed.IsEnabled &&
                progress.Money > static_cast<double>(upgrades.Speed.getNextLevelPrice()) &&
                upgrades.Speed.CurrentLevel <= 1 && hud && hud->upgradeTutorial &&
                !HUD::IsUp(hud->upgradeTutorial)) {
                hud->upgradeTutorial->SetActive(true);
                panels.PlaceScrollerSoSpeedIsVisible();
                panels.DisableScrolling();
                hud->upgradeTutorial->SetPosition(panels.SpeedValueTextPosition() +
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

void GameController::HandlePause() {
    engine::Time::SetTimeScale(0.0f);
    UserProgress& progress = UserProgress::Instance();
    progress.LastClosedTime = UtcNow();
    progress.SaveToDisk();
}

void GameController::HandleResume() {
    engine::Time::SetTimeScale(1.0f);
    UserProgress& progress = UserProgress::Instance();
    if (!(progress.LastClosedTime > DateTime::MinValue()))
        return;
    const int64_t ticks = UtcNow().ticks - progress.LastClosedTime.ticks;
    const double away = static_cast<double>(ticks) / static_cast<double>(DateTime::kTicksPerSecond);
    Log::Info("Resume {0} secs", away);
    // The offline-earnings popup installs this call; without the popup nothing is shown.
    PanelSeams::Current().AwayPopupShow(static_cast<float>(away));
    progress.LastClosedTime = DateTime::MinValue();
    progress.SaveToDisk();
}

int GameController::CurrentLevelNumber() const {
    if (!picture || !picture->PicDef)
        return 0;
    return picture->PicDef->IndexInGame + 1;
}

bool GameController::DrawingPictureRightNow() const {
    return !DoNotDraw && picture && picture->drawMode == Mode::DrawMode;
}

void GameController::LoadNewPicture(const PictureDef& pic, Mode mode, bool allowInterstitial) {
    if (allowInterstitial)
        ShowInterstitialIfNeeded();
    DoLoadNewPicture(pic, mode);
    HUD* hud = HUD::Instance();
    if (!hud)
        return;
    const bool drawing = mode == Mode::DrawMode;
    if (hud->drawModeInfo)
        hud->drawModeInfo->node()->SetActive(drawing);
    SetActive(hud->helpButton, drawing);
    SetActive(hud->chaptersButton, drawing);
    if (pic.IndexInGame == 0) {
        SetActive(hud->helpButton, false);
        SetActive(hud->chaptersButton, false);
    }
    if (hud->animator) {
        hud->animator->Play(hud->IsIPnoneX ? "show_draw_ui_iphoneX" : "show_draw_ui", -1, 1.0f);
        hud->animator->SetSpeed(0.0f);
    }
}

void GameController::DoLoadNewPicture(const PictureDef& pic, Mode mode) {
    if (!picture) {
        Log::Error("GameController: no picture in the scene to load \"{}\" into", pic.Name);
        return;
    }
    picture->InitWithPictureDef(pic, mode);
    HUD* hud = HUD::Instance();
    if (hud && hud->topPanel)
        hud->topPanel->OnStartDrawNewPicture();
    if (PenDecorator* pen = Decorators::Instance().CurrentPen())
        picture->SetPenType(*pen);
    engine::Node* node = picture->node();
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
    if (hud && hud->IsUp(hud->sellPicture))
        PanelSeams::Current().SellPictureHide();
    const bool tall = hud && hud->IsIPnoneX;
    Vec3 p = node->position();
    p.y = tall ? picture->Height / 4.0f : picture->Height / 3.8f;
    node->SetPosition(p);
    node->Rotate({0.0f, -10.0f, 0.0f}, engine::Space::Self);
    node->Rotate({5.0f, 0.0f, 0.0f}, engine::Space::Self);
}

void GameController::WaitAndCall(float seconds, CallAfterDelay callback) {
    StartRoutine(CallAfter(seconds, std::move(callback)));
}

void GameController::OnTouchEnded() {
    HUD* hud = HUD::Instance();
    if (!hud)
        return;
    if (hud->drawModeInfo && hud->drawModeInfo->speed2x)
        hud->drawModeInfo->speed2x->onTap();
    SetActive(hud->tapToSpeedupTutorial, false);
}

void GameController::OnSwipeEnded() {
    HUD* hud = HUD::Instance();
    if (!hud || !HUD::IsUp(hud->swipeToRotateTutorial))
        return;
    hud->swipeToRotateTutorial->SetActive(false);
    SetActive(hud->helpButton, true);
    SetActive(hud->chaptersButton, true);
}

void GameController::OnPenUpgradeTutorialCompleted() {
    HUD* hud = HUD::Instance();
    if (!hud || !HUD::IsUp(hud->upgradeTutorial))
        return;
    hud->upgradeTutorial->SetActive(false);
    PanelSeams::Current().EnableScrolling();
}

void GameController::OnSpeedUpgradeTutorialCompleted() {
    HUD* hud = HUD::Instance();
    if (!hud || !HUD::IsUp(hud->upgradeTutorial))
        return;
    hud->upgradeTutorial->SetActive(false);
    PanelSeams::Current().EnableScrolling();
    if (Upgrades::Instance().Speed.CurrentLevel != 2 || !hud->tutorialCompleted)
        return;
    engine::Node* popup = hud->tutorialCompleted->node();
    popup->SetActive(true);
    if (engine::Node* content = popup->Find("Content"))
        content->SetLocalScale(Vec3::Zero());
    hud->tutorialCompleted->Play("popup_show");
    WaitAndCall(kPopupCloseSeconds, [popup] {
        PanelSeams::Current().PlayEffect("Confetti", popup->GetComponent<engine::RectTransform>());
    });
}

void GameController::OnCompleteTutorialClosed() {
    HUD* hud = HUD::Instance();
    if (!hud || !hud->tutorialCompleted)
        return;
    hud->tutorialCompleted->Play("popup_hide");
    engine::Node* popup = hud->tutorialCompleted->node();
    WaitAndCall(kPopupCloseSeconds, [popup] { popup->SetActive(false); });
}

}  // namespace facet
