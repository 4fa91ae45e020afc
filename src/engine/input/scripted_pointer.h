#pragma once
// A pointer that plays a short script, one frame at a time, for tests and headless play: press
// here, glide there over n frames, release. Each FeedFrame() feeds the events of one frame into
// Input; the caller then begins the frame (Input::BeginFrame) as the main loop would.

#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/input_event.h"

namespace facet::engine {

class ScriptedPointer {
  public:
    explicit ScriptedPointer(int id = PointerEvent::kMouseId) : id_(id) {}

    // Each step takes one frame, except MoveTo and Wait which take `frames` (at least one).
    ScriptedPointer& Press(Vec2 at);
    ScriptedPointer& MoveTo(Vec2 to, int frames);
    ScriptedPointer& Release();
    ScriptedPointer& Wait(int frames);

    // Feeds this frame's events; returns false once the script has run out.
    bool FeedFrame();
    bool done() const { return next_ >= steps_.size(); }
    Vec2 position() const { return position_; }

  private:
    struct Step {
        enum class Kind { Press, Move, Release, Wait } kind;
        Vec2 target;
        int frames = 1;
    };
    int id_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int frameInStep_ = 0;
    Vec2 position_;
    Vec2 stepStart_;
};

}  // namespace facet::engine
