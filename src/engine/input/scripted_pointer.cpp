/*
 * Plays a queue of pointer steps into Input, one frame for each FeedFrame() call. The builder
 * methods only append to the queue, so nothing is fed until FeedFrame() runs, and a step added
 * after the script ran out makes it continue from the last position.
 */
#include "engine/input/scripted_pointer.h"

#include <algorithm>

#include "engine/input/input.h"

namespace facet::engine {

ScriptedPointer& ScriptedPointer::Press(Vec2 at) {
    steps_.push_back({Step::Kind::Press, at, 1});
    return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(Vec2 to, int frames) {
    steps_.push_back({Step::Kind::Move, to, std::max(1, frames)});
    return *this;
}

ScriptedPointer& ScriptedPointer::Release() {
    steps_.push_back({Step::Kind::Release, {}, 1});
    return *this;
}

ScriptedPointer& ScriptedPointer::Wait(int frames) {
    steps_.push_back({Step::Kind::Wait, {}, std::max(1, frames)});
    return *this;
}

bool ScriptedPointer::FeedFrame() {
    if (done())
        return false;
    const Step& step = steps_[next_];
    // A glide measures from where the previous step left the pointer; position_ moves during the
    // glide, so its start is kept apart.
    if (frameInStep_ == 0)
        stepStart_ = position_;
    ++frameInStep_;
    switch (step.kind) {
        case Step::Kind::Press:
            position_ = step.target;
            Input::Feed({PointerEvent::Type::Down, id_, position_, 0});
            break;
        case Step::Kind::Move: {
            // The counter is already raised here, so a 4-frame glide from x = 0 to 100 feeds 25,
            // 50, 75 and 100.
            const float t = static_cast<float>(frameInStep_) / static_cast<float>(step.frames);
            position_ = stepStart_ + (step.target - stepStart_) * t;
            Input::Feed({PointerEvent::Type::Move, id_, position_, 0});
            break;
        }
        case Step::Kind::Release:
            Input::Feed({PointerEvent::Type::Up, id_, position_, 0});
            break;
        case Step::Kind::Wait:
            break;
    }
    if (frameInStep_ >= step.frames) {
        ++next_;
        frameInStep_ = 0;
    }
    return true;
}

}  // namespace facet::engine
