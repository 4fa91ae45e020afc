#include "picture/stroke_frame_table.h"

#include <cmath>
#include <limits>

namespace facet {

StrokeFrameTable::StrokeFrameTable(float penSpeed)
    : step_(penSpeed * kFrameTime), inverseStep_(1.0f / step_) {
    seconds_.push_back(0.0f);
}

int64_t StrokeFrameTable::FramesFor(float length, float steps) {
    if (travelled_.empty())
        travelled_.push_back(step_);
    while (travelled_.back() < length)
        travelled_.push_back(travelled_.back() + step_);
    if (step_ > 0.0f && std::isfinite(inverseStep_) && travelled_.size() <= kQuickRows)
        quickReach_ = travelled_.back();
    return FramesWithin(length, steps);
}

float StrokeFrameTable::SecondsAfter(int64_t frames) {
    while (static_cast<int64_t>(seconds_.size()) <= frames)
        seconds_.push_back(seconds_.back() + kFrameTime);
    return seconds_[static_cast<size_t>(frames)];
}

void StrokeFrameTable::AddOther(Tally& tally, float length) {
    // While only whole frames were added since 0 the seconds are a row of the table; a stroke
    // counted in one go leaves it, and the frames after it are added one by one as they were.
    if (!(0.0f < length) || tally.endless)
        return;  // a stroke of no length (or none at all) costs nothing
    if (!(step_ > 0.0f)) {
        tally.endless = true;
        return;
    }
    const float steps = length / step_;
    // ceil(steps) is above the whole number 2^20 exactly when steps is: the rounding (a library
    // call on the baseline instruction set, on every stroke) is left to the rare long stroke.
    if (steps > kMaxSimulatedFrames) {
        if (tally.fromTable)
            tally.seconds = SecondsAfter(tally.frames);
        tally.fromTable = false;
        tally.seconds += std::ceil(steps) * kFrameTime;
        return;
    }
    const int64_t n = FramesFor(length, steps);
    if (tally.fromTable) {
        tally.frames += n;
        return;
    }
    for (int64_t i = 0; i < n; ++i)
        tally.seconds += kFrameTime;
}

float StrokeFrameTable::SecondsOfOther(const Tally& tally) {
    if (tally.endless)
        return std::numeric_limits<float>::infinity();
    return tally.fromTable ? SecondsAfter(tally.frames) : tally.seconds;
}

float StrokeFrameTable::StrokesSeconds(std::span<const float> lengths) {
    Tally tally;
    for (const float length : lengths)
        Add(tally, length);
    return SecondsOf(tally);
}

}  // namespace facet
