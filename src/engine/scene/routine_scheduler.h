#pragma once
// Keeps the started routines of a World and resumes them at the moments they wait for.
// Game code reaches it through Component::StartRoutine and friends.

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/scene/coroutine_support.h"
#include "engine/scene/routine.h"

namespace facet::engine {

class Component;
class RoutineScheduler;

struct RoutineTask {
    enum class Wait { None, Seconds, NextFrame, EndOfFrame };

    uint64_t id = 0;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    // The routine and the routines it awaits, outermost first; the last one is resumed.
    std::vector<Routine::Handle> stack;
    Wait wait = Wait::None;
    float seconds = 0.0f;
    double elapsed = 0.0;
    int sinceFrame = 0;     // WaitSeconds: frames after this one count
    int resumeFrame = 0;    // NextFrame / EndOfFrame: resumed in this frame or later
    bool running = false;   // inside resume
    bool finished = false;  // ran to its end or failed
    bool stopped = false;   // stop asked; frames freed once it is not running
    std::exception_ptr error;

    void SetWait(int kind, float waitSeconds);
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    // Tells waits for the end of the frame whether this frame's end is still ahead.
    void SetEndOfFrameAhead(bool ahead) { endOfFrameAhead_ = ahead; }
    bool endOfFrameAhead() const { return endOfFrameAhead_; }

    // Resumes the routines waiting for seconds or the next frame (after the updates).
    void ResumeAfterUpdate();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();

  private:
    void Resume(RoutineTask& task);
    void Release(RoutineTask& task);
    void Compact();
    RoutineTask* FindTask(uint64_t id) const;

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
    bool endOfFrameAhead_ = false;
};

}  // namespace facet::engine
