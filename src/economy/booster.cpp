/*
 * Keeps one upgrade multiplicator at 2 while a countdown runs. Start only sets the time; the
 * multiplicator changes at the next Update, which applies the effect before subtracting the
 * frame's time. The update that uses up the time also calls Stop, and later ones return early.
 */
#include "economy/booster.h"

#include "economy/upgrades.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"

namespace facet {

void Booster::Start() {
    SecondsToBeActive = kActiveSeconds;
}

void Booster::Update() {
    if (!IsActive())
        return;
    // Applied every active frame: it only sets the multiplicator.
    Apply();
    SecondsToBeActive -= engine::Time::deltaTime();
    if (SecondsToBeActive <= 0.0f) {
        Stop();
        SecondsToBeActive = 0.0f;
    }
}

bool Booster::IsActive() const {
    return SecondsToBeActive > 0.0f;
}

std::string Booster::GetTimerString() const {
    // The cast drops the fraction: 59.9 reads "00:59", and the last part-second reads "00:00"
    // while the booster is still active.
    const int seconds = static_cast<int>(SecondsToBeActive);
    return engine::NumberFormat::FormatPadded(seconds / 60, 2) + ":" +
           engine::NumberFormat::FormatPadded(seconds % 60, 2);
}

void SpeedBooster::Apply() {
    Upgrades::Instance().Speed.Multiplicator = 2.0f;
}

void SpeedBooster::Stop() {
    Upgrades::Instance().Speed.Multiplicator = 1.0f;
}

void MoneyBooster::Apply() {
    Upgrades::Instance().Reward.Multiplicator = 2.0f;
}

void MoneyBooster::Stop() {
    Upgrades::Instance().Reward.Multiplicator = 1.0f;
}

}  // namespace facet
