/*
 * Runs started coroutines by keeping one heap-allocated task for each, with a stack of the
 * coroutine frames that await one another. A co_await writes its condition into the task and
 * suspends; the two resume passes compare that condition with the frame count or the summed delta
 * time and resume the innermost frame. Ending takes two steps: Release destroys the frames, and
 * Compact later drops the task entry. The resuming_ counter links them, since entries may leave
 * tasks_ only while no pass, stop loop or resumed routine is using them.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace facet::engine {

namespace {
// Fixed steps such as 1/60 s do not add up to whole seconds exactly in floating point; a wait
// that is short by less than this counts as over.
constexpr double kWaitTolerance = 1e-5;

// These values must match the literals 0, 1 and 2 that promise_type::await_transform puts into
// WaitAwaiter.
enum AwaitKind { kSeconds = 0, kNextFrame = 1, kEndOfFrame = 2 };
}  // namespace

void RoutineTask::SetWait(int kind, float waitSeconds) {
    const int frame = Time::frameCount();
    switch (kind) {
        case kSeconds:
            wait = Wait::Seconds;
            seconds = waitSeconds;
            elapsed = 0.0;
            // The frame the wait began in adds no time. With frames of 0.02 s, a 0.05 s wait begun
            // in frame 10 reaches 0.02, 0.04 and 0.06 in frames 11 to 13 and ends in 13.
            sinceFrame = frame;
            break;
        case kNextFrame:
            wait = Wait::NextFrame;
            resumeFrame = frame + 1;
            break;
        default:
            wait = Wait::EndOfFrame;
            // A wait begun in frame 7 ahead of its end pass resumes in 7; one begun during that
            // pass or between frames gets 8.
            resumeFrame = scheduler && scheduler->endOfFrameAhead() ? frame : frame + 1;
            break;
    }
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    if (task)
        task->SetWait(kind, seconds);
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(
    std::coroutine_handle<>) const noexcept {
    // The child shares the waiting routine's task, so its own waits land there and Resume
    // continues the child, now last in the stack. Returning its handle starts it at once without
    // going back to the scheduler.
    child.promise().task = task;
    task->stack.push_back(child);
    return child;
}

// Reached when the child was empty or ended normally. A failed child ends the whole task, so its
// exception never arrives at the co_await in the parent.
void Routine::ChildAwaiter::await_resume() const noexcept {}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    if (task == nullptr)
        return std::noop_coroutine();
    if (task->stack.size() > 1 && !task->error) {
        // A routine awaited by another one ended: free it and go on with the one that waited.
        task->stack.pop_back();
        // The awaiter itself lives in the frame destroyed here, so from now on only the local task
        // pointer may be used.
        h.destroy();
        return task->stack.back();
    }
    task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (task)
        task->error = std::current_exception();
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine)
        return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->scheduler = this;
    Routine::Handle h = routine.Release();
    h.promise().task = task.get();
    task->stack.push_back(h);
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    const RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.finished || task.stopped || task.stack.empty())
        return;
    // Cleared first, because the routine sets its next wait from inside resume().
    task.wait = RoutineTask::Wait::None;
    task.running = true;
    ++resuming_;
    task.stack.back().resume();
    --resuming_;
    task.running = false;
    if (task.error) {
        try {
            std::rethrow_exception(task.error);
        } catch (const std::exception& e) {
            Log::Error("A routine of {} failed and was stopped: {}",
                       task.owner ? task.owner->TypeName() : std::string("the world"), e.what());
        } catch (...) {
            Log::Error("A routine of {} failed and was stopped",
                       task.owner ? task.owner->TypeName() : std::string("the world"));
        }
        task.finished = true;
    }
    if (task.finished || task.stopped)
        Release(task);
}

void RoutineScheduler::Release(RoutineTask& task) {
    task.stopped = true;
    if (task.running)
        return;  // it stops itself: freed when it suspends
    // Innermost first: each frame's locals go before those of the routine that awaited it.
    while (!task.stack.empty()) {
        Routine::Handle h = task.stack.back();
        // Popped before destroy, so that a local's destructor that stops this same routine again
        // can't destroy the frame twice.
        task.stack.pop_back();
        h.destroy();
    }
}

RoutineTask* RoutineScheduler::FindTask(uint64_t id) const {
    for (const auto& t : tasks_)
        if (t->id == id)
            return t.get();
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    ++resuming_;
    if (RoutineTask* t = FindTask(handle.id))
        Release(*t);
    --resuming_;
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    // By index, and with compaction held off: freeing a routine runs its locals' destructors,
    // which may start or stop routines themselves.
    ++resuming_;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == owner && !tasks_[i]->stopped)
            Release(*tasks_[i]);
    --resuming_;
    Compact();
}

void RoutineScheduler::StopEverything() {
    ++resuming_;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (!tasks_[i]->stopped)
            Release(*tasks_[i]);
    --resuming_;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineTask* t = FindTask(handle.id);
    return t && !t->stopped && !t->finished;
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped && !t->finished; }));
}

void RoutineScheduler::Compact() {
    if (resuming_ > 0)
        return;  // a loop is walking the list by index
    // A routine that stopped itself still has frames until it suspends, hence the test for an
    // empty stack.
    std::erase_if(tasks_, [](const auto& t) { return t->stopped && t->stack.empty(); });
}

void RoutineScheduler::ResumeAfterUpdate() {
    const int frame = Time::frameCount();
    const double dt = static_cast<double>(Time::deltaTime());
    ++resuming_;
    const size_t count = tasks_.size();  // routines started meanwhile wait for a later frame
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.stopped || t.finished)
            continue;
        if (t.wait == RoutineTask::Wait::Seconds && frame > t.sinceFrame) {
            t.elapsed += dt;
            // For a 1 s wait, 0.999995 passes because adding 0.00001 exceeds 1, while 0.9999 waits
            // for another frame.
            if (t.elapsed + kWaitTolerance >= static_cast<double>(t.seconds))
                Resume(t);
        } else if (t.wait == RoutineTask::Wait::NextFrame && frame >= t.resumeFrame) {
            Resume(t);
        }
    }
    --resuming_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const int frame = Time::frameCount();
    ++resuming_;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.stopped && !t.finished && t.wait == RoutineTask::Wait::EndOfFrame &&
            frame >= t.resumeFrame)
            Resume(t);
    }
    --resuming_;
    Compact();
}

}  // namespace facet::engine
