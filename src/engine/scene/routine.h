#pragma once
// Timed sequences written as C++20 coroutines. A routine is a function returning `Routine`
// that co_awaits the moments it waits for:
//
//     Routine Blink() {
//         co_await WaitSeconds{0.5f};   // scaled game time: stands still at time scale 0
//         co_await NextFrame{};         // the next frame, after its updates
//         co_await EndOfFrame{};        // the end of this frame, after it was rendered
//         co_await OtherRoutine();      // runs the other routine to its end, then goes on
//     }
//     StartRoutine(Blink());            // on a component, which then owns the routine
//
// Started routines run at once up to their first co_await. The World resumes waiting
// routines after the frame's updates (WaitSeconds, NextFrame) and after rendering (EndOfFrame).
// A routine that throws is stopped and the failure logged.
//
// Hand a routine what it needs as parameters (they are copied into the routine and live as
// long as it): a capturing lambda that is itself a coroutine loses its captures when the
// lambda object goes, long before the routine ends.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/scene/coroutine_support.h"

namespace facet::engine {

struct WaitSeconds {
    float seconds = 0.0f;
};
struct NextFrame {};
struct EndOfFrame {};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler;
struct RoutineTask;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;

  public:
    struct WaitAwaiter {
        RoutineTask* task;
        int kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        RoutineTask* task;
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept;
        void await_resume() const noexcept;
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(WaitSeconds w) const noexcept { return {task, 0, w.seconds}; }
        WaitAwaiter await_transform(NextFrame) const noexcept { return {task, 1, 0.0f}; }
        WaitAwaiter await_transform(EndOfFrame) const noexcept { return {task, 2, 0.0f}; }
        ChildAwaiter await_transform(Routine&& child) const noexcept {
            return {task, child.Release()};
        }
    };
};

}  // namespace facet::engine
