/*
 * Measures the frame rate in an endless routine and draws the latest line in Update. The two meet
 * only in the fps string, so measuring goes on while the line is hidden.
 */
#include "ui/overlays/fps_display.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/frame_time_record.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace facet {

int32_t FpsDisplay::Rate(int frames, double seconds) {
    // Guards the division; otherwise 61 frames in 1.02 s give 59.8, shown as 60.
    if (seconds <= 0.0)
        return 0;
    return static_cast<int32_t>(std::lround(static_cast<double>(frames) / seconds));
}

std::string FpsDisplay::Line(int32_t framesPerSecond, double longestFrameMs) {
    return fmt::format("FPS: {0}  max: {1} ms", framesPerSecond, std::lround(longestFrameMs));
}

void FpsDisplay::Awake() {
    if (style == nullptr)
        style = GetComponent<engine::Text>();
}

void FpsDisplay::Start() {
    StartRoutine(Measure());
}

engine::Routine FpsDisplay::Measure() {
    for (;;) {
        const int startFrame = engine::Time::frameCount();
        const double startTime = engine::Time::realtimeSinceStartup();
        // The wait may overrun, so the rate uses the time really passed, not frequency.
        co_await engine::WaitSeconds{frequency};
        FramesPerSec = Rate(engine::Time::frameCount() - startFrame,
                            engine::Time::realtimeSinceStartup() - startTime);
        fps = Line(FramesPerSec,
                   engine::FrameTimeRecord::Instance().LongestRecentMs(kLongestFrameWindow));
    }
}

void FpsDisplay::Update() {
    if (engine::Input::GetFunctionKeyDown(kToggleKey))
        shown = !shown;
    if (style == nullptr)
        return;
    // Only the label is disabled: with the node off, Update would stop reading the key.
    style->SetEnabled(shown);
    if (shown)
        style->SetText(fps);
}

}  // namespace facet
