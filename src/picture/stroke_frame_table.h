#pragma once
// The drawing-time estimate's clock without the stepping. The estimate moves a pen along each
// stroke frame by frame at 60 frames a second, adding one step to the distance travelled and one
// frame's time to the seconds, both in single precision. With a picture's strokes all drawn at
// one speed, the distances a pen has travelled after 1, 2, 3, ... frames are the same for every
// stroke, and so are the seconds after 1, 2, 3, ... frames from the start of a triangle: both
// are worked out once, as far as the longest stroke and the longest triangle need, and each
// stroke's frame count is then looked up. The answers equal the stepped ones to the bit,
// including where the float sums drift from length / step.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace facet {

class StrokeFrameTable {
  public:
    // The time of one frame of the estimate.
    static constexpr float kFrameTime = 0.016666668f;
    // Strokes of more frames than this are counted as ceil(length / step) frames, in one go, as
    // the stepped estimate counts them (far along such a stroke one step no longer moves a
    // float).
    static constexpr float kMaxSimulatedFrames = 1048576.0f;  // 2^20

    explicit StrokeFrameTable(float penSpeed);

    // The clock of one run of strokes, started at 0 seconds.
    struct Tally {
        int64_t frames = 0;     // whole frames since 0, while `fromTable`
        bool fromTable = true;  // no stroke was counted in one go yet
        float seconds = 0.0f;   // the seconds, once not `fromTable`
        bool endless = false;   // a pen that does not move met a stroke
    };
    // One more stroke of this length on the tally. A picture's estimate adds tens of thousands
    // of strokes, nearly all of them counted from rows the table already holds: that case is
    // worked out here, where the caller's loop can keep it in registers, and the rest is left to
    // AddOther.
    void Add(Tally& tally, float length) {
        if (tally.fromTable && !tally.endless && 0.0f < length && length <= quickReach_) {
            // Within the quick rows a stroke is far short of the frames counted in one go, and
            // where the walk starts needs no division: the walk finds the row either way.
            tally.frames += FramesWithin(length, length * inverseStep_);
            return;
        }
        AddOther(tally, length);
    }
    // The seconds the tally has come to, as the stepped estimate adds them up.
    float SecondsOf(const Tally& tally) {
        if (tally.fromTable && !tally.endless && tally.frames >= 0 &&
            static_cast<uint64_t>(tally.frames) < seconds_.size())
            return seconds_[static_cast<size_t>(tally.frames)];
        return SecondsOfOther(tally);
    }

    // Seconds to draw strokes of these lengths one after another, from 0.
    float StrokesSeconds(std::span<const float> lengths);

  private:
    // Add and SecondsOf for whatever the table does not hold yet, and for strokes of no length,
    // endless ones and those counted in one go.
    void AddOther(Tally& tally, float length);
    float SecondsOfOther(const Tally& tally);
    // Frames a pen spends on a stroke of this positive length: the first frame at which the
    // distance it has travelled is no longer below the length; `steps` is length / step.
    int64_t FramesFor(float length, float steps);
    // FramesFor once the table reaches the length.
    int64_t FramesWithin(float length, float steps) const {
        // The sums stay close to k steps, so the first distance that reaches the length lies a
        // row or two from length / step: start there and walk to it.
        const float* travelled = travelled_.data();
        size_t at = std::min(static_cast<size_t>(steps), travelled_.size() - 1);
        while (at > 0 && !(travelled[at - 1] < length))
            --at;
        while (travelled[at] < length)
            ++at;
        return static_cast<int64_t>(at) + 1;
    }
    // The seconds after this many frames, counted one frame at a time from 0.
    float SecondsAfter(int64_t frames);

    // The table's first rows, where a stroke is counted from length x (1 / step) instead of
    // length / step. The sums of up to 2^19 steps stay within a thirtieth of k steps, so a
    // stroke they reach is well below the 2^20 frames counted in one go.
    static constexpr size_t kQuickRows = size_t{1} << 19;

    float step_;
    float inverseStep_;
    // The longest stroke Add counts itself: the table's reach while it holds no more than the
    // quick rows and the step has a finite inverse; below every length otherwise.
    float quickReach_ = -1.0f;
    std::vector<float> travelled_;  // [k]: the distance after k + 1 frames
    std::vector<float> seconds_;    // [k]: the seconds after k frames
};

}  // namespace facet
