/*
 * Keeps a countdown that taps fill and frames drain; each frame it publishes to Upgrades whether
 * any time is left, then shows the rest as the gauge's fill and paces the haptic pulses.
 */
#include "game/speed2x.h"

#include <algorithm>

#include "economy/upgrades.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/vibration.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "progress/user_progress.h"

namespace facet {

using engine::Vec3;

void Speed2x::Awake() {
    if (engine::Node* progress = node()->Find("Progress"))
        _progress = progress->GetComponent<engine::Image>();
    if (!_progress)
        engine::Log::Error("Speed2x {}: no fill image \"Progress\"", node()->Path());
}

void Speed2x::onTap() {
    // Capped at the capacity: with 2.8 s left a tap gives min(3.4, 3.0) = 3.0 s.
    _speed2xTimer = std::min(_speed2xTimer + kTapSeconds, _maxDeactivateTime);
    node()->SetLocalScale({kPopScale, kPopScale, 1.0f});
}

void Speed2x::Update() {
    const GameController* controller = GameController::Instance();
    const bool suspended = controller && controller->DoNotDraw;
    const float dt = engine::Time::deltaTime();
    if (!suspended)
        _speed2xTimer = std::max(0.0f, _speed2xTimer - dt);
    Upgrades::Instance().Is2xSpeed = _speed2xTimer > 0.0f;
    if (_progress)
        _progress->SetFillAmount(_speed2xTimer / _maxDeactivateTime);
    // A fixed share per frame, whatever its length: 1.3 becomes 1.21, then 1.147.
    node()->SetLocalScale(Vec3::Lerp(node()->localScale(), Vec3::One(), kPopSettle));
    if (_speed2xTimer > 0.0f) {
        _hapticTimer += dt;
        if (_hapticTimer > _hapticInterval) {
            // Subtracting keeps the overshoot: 0.16 s leaves 0.01 s towards the next pulse.
            _hapticTimer -= _hapticInterval;
            // A light tick per period makes the double speed felt; the player's switch wins.
            if (!UserProgress::Instance().VibroOff())
                engine::Vibration::Vibrate();
        }
    }
}

}  // namespace facet
