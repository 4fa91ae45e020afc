/*
 * Sorts host messages into plain log lines and reward requests, and plays a timed break before a
 * reward's key is reported. A request goes from invoke through Request into the queue; StartNext
 * makes the front key current and pauses the game, Tick counts down, and End resumes the game,
 * reports a completed break and starts the next one. While running_ is false, current_ is empty
 * and Tick does nothing.
 */
#include "host/desktop_host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "host/promote_qv_manager.h"
#include "host/recive_android_msg_util.h"

namespace facet {
namespace {

using engine::Log;

constexpr std::string_view kRewardPrefix = "Reward";

// Rounds up, so 4.2 seconds left reads as 5, and the last fraction of a second still reads as 1.
int WholeSecondsLeft(float remaining) {
    return static_cast<int>(std::ceil(remaining));
}

}  // namespace

DesktopHost::DesktopHost(RewardReport report) : report_(std::move(report)) {
    // Filling in a default here lets End call report_ without testing it.
    if (!report_)
        report_ = [](const std::string& key) {
            ReciveAndroidMsgUtil::Dispatch("GetAndroidMsg", key);
        };
}

DesktopHost::~DesktopHost() {
    // The overlay is shared and may outlive the host, but its close action holds a plain `this`.
    if (overlay_)
        overlay_->SetCloseAction({});
}

void DesktopHost::invoke(const std::string& message) {
    // The bare word "Reward" has no type after it, so it is logged like a usage event.
    if (message.size() > kRewardPrefix.size() && message.starts_with(kRewardPrefix)) {
        Request(message);
        return;
    }
    Log::Info("host event: {}", message);
}

void DesktopHost::SetOverlay(std::shared_ptr<SponsorBreakOverlay> overlay) {
    if (overlay_)
        overlay_->SetCloseAction({});
    overlay_ = std::move(overlay);
    if (!overlay_)
        return;
    overlay_->SetCloseAction([this] { CloseBreak(); });
    // Tick redraws only when the whole second changes, so an overlay attached in mid-break is
    // shown the current count here.
    if (running_)
        overlay_->Show(shownSeconds_);
}

void DesktopHost::Tick(float unscaledSeconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!running_ || !(unscaledSeconds > 0.0f) || !std::isfinite(unscaledSeconds))
        return;
    remaining_ -= unscaledSeconds;
    if (remaining_ <= 0.0f) {
        End(true);
        return;
    }
    const int whole = WholeSecondsLeft(remaining_);
    if (whole != shownSeconds_) {
        shownSeconds_ = whole;
        if (overlay_)
            overlay_->Show(whole);
    }
}

void DesktopHost::CloseBreak() {
    if (running_)
        End(false);
}

void DesktopHost::DriveWith(engine::World& world, const std::shared_ptr<DesktopHost>& host) {
    // A weak pointer keeps the hook from owning the host; once the host is gone the hook does
    // nothing.
    std::weak_ptr<DesktopHost> weak = host;
    // The hook belongs to the world, so the world it uses outlives it.
    world.AddHook(engine::FramePhase::Input, [weak, &world] {
        if (auto alive = weak.lock()) {
            alive->Tick(engine::Time::unscaledDeltaTime());
            alive->DeliverPromotion(world);
        }
    });
}

void DesktopHost::Request(const std::string& key) {
    const bool duplicate = (running_ && current_ == key) ||
                           std::find(queue_.begin(), queue_.end(), key) != queue_.end();
    if (duplicate) {
        Log::Info("sponsor break for {} is already on its way", key);
        return;
    }
    queue_.push_back(key);
    if (!running_)
        StartNext();
}

void DesktopHost::StartNext() {
    if (running_ || queue_.empty())
        return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    remaining_ = kBreakSeconds;
    shownSeconds_ = WholeSecondsLeft(remaining_);
    Log::Info("sponsor break for {}", current_);
    Pause(true);
    if (overlay_)
        overlay_->Show(shownSeconds_);
}

void DesktopHost::End(bool completed) {
    // The state is settled before anyone is called back: the reward may ask for another break.
    const std::string key = std::exchange(current_, {});
    running_ = false;
    remaining_ = 0.0f;
    if (overlay_)
        overlay_->Hide();
    Pause(false);
    if (completed)
        report_(key);
    else
        Log::Info("sponsor break for {} closed early; no reward", key);
    // If the report has already started a break through Request, running_ is true again and this
    // call returns at once.
    StartNext();
}

void DesktopHost::DeliverPromotion(engine::World& world) {
    if (promotion_.empty())
        return;
    // The message is taken out only once a widget is found; until then it stays pending for a
    // later frame.
    if (PromoteQVManager* widget = world.FindComponentOfType<PromoteQVManager>())
        widget->ParsingCallback(std::exchange(promotion_, {}));
}

void DesktopHost::Pause(bool paused) {
    if (pause_)
        pause_(paused);
}

}  // namespace facet
