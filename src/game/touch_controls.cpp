/*
 * Turns drags into a spin speed and applies it to the picture every frame. The event handlers only
 * set flags and report to the gauge and the game controller; the speed itself is read from the
 * mouse axes in Update, which follows the drag while the button is held, takes over a smoothed
 * average on release and then lets it fade. isDragTouch lasts from a drag event to the click and
 * tells a swipe from a tap, while isDragging marks the hold that Update follows.
 */
#include "game/touch_controls.h"

#include "drawing/poly_picture.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/event_trigger.h"
#include "game/game_controller.h"
#include "game/play_screen.h"
#include "game/scene_services.h"
#include "game/speed2x.h"
#include "host/ads_manager.h"
#include "progress/user_progress.h"

namespace facet {

using engine::Vec3;

TouchControls* TouchControls::instance_ = nullptr;

namespace {
constexpr float kDragSmoothing = 5.0f;  // per second
}

void TouchControls::Awake() {
    instance_ = this;
}

void TouchControls::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}

void TouchControls::Start() {
    if (engine::Node* found = world().Find("PolyPicture"))
        _picture = found->GetComponent<PolyPicture>();
    if (!_picture)
        engine::Log::Error("TouchControls: no \"PolyPicture\" in the scene to spin");
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger)
        trigger = node()->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::PointerEventKind::Drag, this, &TouchControls::OnDragDelegate);
    trigger->AddListener(engine::PointerEventKind::Click, this, &TouchControls::OnPointerDown);
}

void TouchControls::OnDragDelegate(engine::PointerEventData&) {
    const bool soundOff = UserProgress::Instance().SoundOff();
    // Compared first, so the audio is touched only when it differs from the player's switch.
    if (engine::Audio::IsPaused() != soundOff)
        engine::Audio::SetPaused(soundOff);
    AdsManager::Instance().IsAdPlaying = false;
    isDragTouch = true;
    isDragging = true;
}

void TouchControls::OnPointerDown(engine::PointerEventData&) {
    PlayScreen* screen = PlayScreen::Instance();
    const bool sellScreenUp = screen && PlayScreen::IsUp(screen->sellScreen);
    if (!isDragTouch && !sellScreenUp && screen && screen->speed2x)
        screen->speed2x->onTap();
    if (GameController* controller = GameController::Instance()) {
        if (!isDragTouch)
            controller->OnTouchEnded();
        else
            controller->OnSwipeEnded();
    }
    if (screen && screen->help)
        screen->help->SetActive(false);
    // Cleared last, because the tests above still need to know whether this touch was a swipe.
    isDragTouch = false;
}

void TouchControls::Damp(float dt) {
    // With lerpSpeed 1, a frame of 0.02 s takes off 2% of the speed.
    theSpeed = Vec3::Lerp(theSpeed, Vec3::Zero(), dt * lerpSpeed);
}

void TouchControls::RotatePictureByDragIfNeeded() {
    const float dt = engine::Time::deltaTime();
    const bool held = engine::Input::GetMouseButton(0);
    if (held && isDragging) {
        const Vec3 drag{-engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"),
                        0.0f};
        theSpeed = drag;
        // In a frame of 0.02 s the average moves 10% towards the newest drag, so one jerky last
        // frame hardly changes the speed at release.
        avgSpeed = Vec3::Lerp(avgSpeed, drag, dt * kDragSmoothing);
        return;
    }
    if (!held && isDragging) {
        isDragging = false;
        theSpeed = avgSpeed;
    }
    Damp(dt);
}

void TouchControls::Update() {
    // The sell screen answers through its seam; without a sell screen spinning is allowed.
    if (!SceneServices::Current().SellPictureAllowTouchRotation()) {
        // Cleared every frame while spinning is barred, so no momentum is left over when it is
        // allowed again.
        theSpeed = Vec3::Zero();
        avgSpeed = Vec3::Zero();
        isDragging = false;
    } else {
        RotatePictureByDragIfNeeded();
    }
    if (!_picture)
        return;
    const Vec3 pivot = _picture->VisibleTrianglesCenter;
    engine::Node* pic = _picture->node();
    pic->RotateAround(pivot, Vec3::Up(), theSpeed.x * rotationSpeed);
    pic->RotateAround(pivot, Vec3::Right(), theSpeed.y * rotationSpeed);
}

}  // namespace facet
