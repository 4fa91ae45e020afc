/*
 * Keeps one process-wide record of the screen size and the target frame rate, read and written
 * through static methods. Until a setter runs, readers get the default size and a target of -1.
 */
#include "engine/device/screen.h"

#include <algorithm>

namespace facet::engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    int targetFrameRate = -1;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::Width() {
    return state().width;
}

int Screen::Height() {
    return state().height;
}

void Screen::SetSize(int width, int height) {
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}

int FrameRate::Target() {
    return state().targetFrameRate;
}

void FrameRate::SetTarget(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}

}  // namespace facet::engine
