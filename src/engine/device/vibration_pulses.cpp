// The part of vibration every platform shares: each pulse is counted and shown to the observer
// before the platform plays it.
#include <utility>

#include "engine/device/vibration.h"

namespace facet::engine {

namespace {

struct PulseRecord {
    int pulses = 0;
    Vibration::Observer observer;
};

PulseRecord& record() {
    static PulseRecord r;
    return r;
}

}  // namespace

void Vibration::Vibrate() {
    PulseRecord& r = record();
    ++r.pulses;
    if (r.observer)
        r.observer(kPulseMilliseconds);
    Play(kPulseMilliseconds);
}

int Vibration::PulseCount() {
    return record().pulses;
}

Vibration::Observer Vibration::SetObserver(Observer observer) {
    std::swap(record().observer, observer);
    return observer;
}

void Vibration::ResetCount() {
    record().pulses = 0;
}

}  // namespace facet::engine
