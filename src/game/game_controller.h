#pragma once
// The scene object that starts the game and drives it every frame: loads the first picture,
// earns money while a picture is drawn, decides in which frames drawing is suspended
// (DoNotDraw), switches pictures on request of the screens, frames the main camera, turns
// pause and resume into offline time, runs the tutorials of the first three pictures and
// offers delayed calls to the rest of the game. It keeps no saved state of its own.

#include <functional>

#include "progress/date_time.h"

#include "drawing/poly_picture.h"
#include "engine/scene/component.h"
#include "game/blocking_panels.h"
#include "game/drawing_framing.h"

namespace facet::engine {
class Camera;
}

namespace facet {

class Particles;
class PictureDef;
class UIEffects;

class GameController : public engine::Component {
  public:
    using CallAfterDelay = std::function<void()>;

    GameController() = default;
    GameController(const GameController&) = delete;

    // The one controller of the scene; null before it exists and after it is gone.
    static GameController* Instance() { return instance_; }

    // Development switches: all false in the game.
    static inline bool LoadPicturesFromTextFiles = false;
    static inline bool UnlockAllLevels = false;
    static inline bool UnlockAllPens = false;
    static inline bool UnlockAllPigments = false;
    static inline bool UnlimitedCoins = false;

    // Set by the scene.
    PolyPicture* picture = nullptr;
    Particles* particles = nullptr;
    UIEffects* Effects = nullptr;
    float ViewModeOffsetY = 0.0f;
    DrawingFraming drawingFraming;  // the defaults frame the drawn triangles edge to edge
    // Taken at creation (the node tagged "MainCamera").
    engine::Camera* mainCamera = nullptr;

    // The clock pause and resume read; tests set their own. Empty: the system's UTC clock.
    static inline std::function<DateTime()> UtcClock;
    static DateTime UtcNow() { return UtcClock ? UtcClock() : DateTime::UtcNow(); }

    // The popups, panels and hints in front of the picture, listed by the scene: while one is
    // up, drawing and income are suspended (and while an advert plays).
    BlockingPanels stopDrawing;
    // The popups that also hold the particle spray still.
    BlockingPanels freezeParticles;

    // True in frames in which drawing and income are suspended; recomputed every frame.
    bool DoNotDraw = false;

    // The 1-based number of the current picture in the whole game; 0 without a picture.
    int CurrentLevelNumber() const;
    // Drawing runs now: not suspended, and a picture is being drawn.
    bool DrawingPictureRightNow() const;

    void LoadNewPicture(const PictureDef& pic, PolyPicture::Mode mode, bool allowInterstitial);
    void DoLoadNewPicture(const PictureDef& pic, PolyPicture::Mode mode);
    bool ShowInterstitialIfNeeded() { return false; }

    // Runs `callback` once, after `seconds` of scaled game time (standing still while the time
    // scale is 0), or at the end of this frame when `seconds` is not above 0.
    void WaitAndCall(float seconds, CallAfterDelay callback);

    // Tutorial endings, reported by the touch controls and bound to the tutorial controls.
    void OnTouchEnded();
    void OnSwipeEnded();
    void OnPenUpgradeTutorialCompleted();
    void OnSpeedUpgradeTutorialCompleted();
    void OnCompleteTutorialClosed();

    // The resume half of the pause handler: offline time from a pending close time.
    void HandleResume();
    void HandlePause();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void UpdateCamera();
    bool ComputeDoNotDraw() const;
    void AddIncome();
    void TutorialStep();
    void InstallSeams();

    static GameController* instance_;
};

}  // namespace facet
