/*
 * Holds one process-wide target, starting at -1, until SetTarget replaces it; values are stored
 * unchecked.
 */
#include "engine/device/frame_rate.h"

namespace facet::engine {

namespace {

int& target() {
    static int framesPerSecond = -1;
    return framesPerSecond;
}

}  // namespace

int FrameRate::Target() {
    return target();
}

void FrameRate::SetTarget(int framesPerSecond) {
    target() = framesPerSecond;
}

}  // namespace facet::engine
