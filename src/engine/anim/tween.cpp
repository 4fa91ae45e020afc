/*
 * Runs timed interpolations as a list of entries advanced once a frame by a hook on the world.
 * Float, Vector and Colour wrap their typed callback in a function of the fraction and hand it to
 * Add, so Advance needs no knowledge of the value type. Stopping or finishing an entry marks it
 * done, and the outermost Advance removes marked entries at its end. That delay lets callbacks
 * start or stop tweens while the list is being walked.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace facet::engine {

namespace {

constexpr double kTolerance = 1e-5;

// A step that moves from `from` towards `to` by `mix` and lands exactly on `to` at the end, so
// that rounding never leaves a finished tween a hair short.
template <typename T, typename Mix>
std::function<void(float)> Between(T from, T to, std::function<void(T)> onStep, Mix mix) {
    return [from, to, mix, onStep = std::move(onStep)](float f) {
        // Without a step callback the tween still runs its time, so it can serve as a plain delay
        // before the completion call.
        if (onStep)
            onStep(f >= 1.0f ? to : mix(from, to, f));
    };
}

const auto kStraight = [](auto from, auto to, float f) { return from + (to - from) * f; };

}  // namespace

Tweener::Tweener(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Routines, [this] { Advance(Time::deltaTime()); });
}

Tweener::~Tweener() {
    // The hook captured this, so it must not outlive the tweener.
    world_.RemoveHook(hook_);
}

TweenHandle Tweener::Add(float seconds, std::function<void(float)> step,
                         std::function<void()> onComplete, const Component* owner) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->seconds = seconds;
    e->step = std::move(step);
    e->onComplete = std::move(onComplete);
    e->owner = owner;
    // The id is taken while the owner exists; later checks look it up in the world and never
    // dereference the stored pointer.
    e->ownerId = owner ? owner->instanceId() : 0;
    const TweenHandle handle{e->id};
    entries_.push_back(std::move(e));
    return handle;
}

TweenHandle Tweener::Float(float from, float to, float seconds, std::function<void(float)> onStep,
                           std::function<void()> onComplete, const Component* owner) {
    return Add(seconds, Between(from, to, std::move(onStep), kStraight), std::move(onComplete),
               owner);
}

TweenHandle Tweener::Vector(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> onStep,
                            std::function<void()> onComplete, const Component* owner) {
    return Add(seconds, Between(from, to, std::move(onStep), kStraight), std::move(onComplete),
               owner);
}

TweenHandle Tweener::Colour(Color from, Color to, float seconds, std::function<void(Color)> onStep,
                            std::function<void()> onComplete, const Component* owner) {
    return Add(seconds, Between(from, to, std::move(onStep), Color::Lerp), std::move(onComplete),
               owner);
}

void Tweener::Stop(TweenHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id)
            e->done = true;
}

void Tweener::StopAll(const Component* owner) {
    // A null owner matches the tweens that were started without one.
    for (auto& e : entries_)
        if (e->owner == owner)
            e->done = true;
}

bool Tweener::IsRunning(TweenHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->done; });
}

size_t Tweener::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

void Tweener::Advance(float deltaTime) {
    ++walking_;
    const size_t count = entries_.size();  // tweens started meanwhile step from the next frame
    for (size_t i = 0; i < count; ++i) {
        // Entries are held by pointer, so this reference survives when a callback adds a tween and
        // the vector reallocates.
        Entry& e = *entries_[i];
        if (e.done)
            continue;
        if (e.owner && world_.ComponentById(e.ownerId) == nullptr) {
            e.done = true;  // its owner is gone; so are the objects its callbacks touch
            continue;
        }
        e.elapsed += static_cast<double>(deltaTime);
        // Fixed steps such as 0.1 s do not add up exactly in floating point: a tween short of
        // its duration by less than the tolerance is over.
        const bool finished =
            e.seconds <= 0.0f || e.elapsed + kTolerance >= static_cast<double>(e.seconds);
        const float f =
            finished ? 1.0f : static_cast<float>(e.elapsed / static_cast<double>(e.seconds));
        try {
            e.step(f);
            // The step callback may have stopped this very tween, in which case completion is not
            // called. Marking it done first makes IsRunning false inside onComplete.
            if (finished && !e.done) {
                e.done = true;
                if (e.onComplete)
                    e.onComplete();
            }
        } catch (const std::exception& ex) {
            Log::Error("A tween's callback failed and the tween was stopped: {}", ex.what());
            e.done = true;
        }
        if (finished)
            e.done = true;
    }
    --walking_;
    // A callback may call Advance again; erasing in that inner call would shift the indices the
    // outer loop still uses.
    if (walking_ == 0)
        std::erase_if(entries_, [](const auto& e) { return e->done; });
}

}  // namespace facet::engine
