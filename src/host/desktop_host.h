#pragma once
// The host application of the desktop game. Usage events go to the log. A rewarded-video
// request ("Reward" + type) plays a short sponsor break instead of a video: the game is paused
// as a phone pauses it when a video covers the app, an overlay counts about five seconds down,
// and when the countdown completes the game is resumed and the reward reported with the same key
// (ReciveAndroidMsgUtil). Closing the overlay early resumes the game without a reward.
//
// Requests made while a break runs wait their turn, one break after the other; a request for a
// key that is already running or waiting is dropped, so two taps on one button give one break
// and one reward.
//
// The countdown runs on unscaled time (the game's time scale is 0 during the break): the
// world's frame calls Tick once a frame once DriveWith connected it.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "host/host_object.h"
#include "host/sponsor_break_overlay.h"

namespace facet {
namespace engine {
class World;
}

class DesktopHost : public HostObject {
  public:
    static constexpr float kBreakSeconds = 5.0f;

    // paused = true: stop the game as when the app goes to the background; false: go on.
    using PauseHook = std::function<void(bool paused)>;
    // Hands an earned reward's key back to the game.
    using RewardReport = std::function<void(const std::string& key)>;

    // Rewards go to ReciveAndroidMsgUtil::GetAndroidMsg unless another report is given.
    explicit DesktopHost(RewardReport report = {});
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void invoke(const std::string& message) override;

    void SetPauseHook(PauseHook hook) { pause_ = std::move(hook); }
    // Null: the break runs unseen (headless).
    void SetOverlay(std::shared_ptr<SponsorBreakOverlay> overlay);

    // Advances a running break by `unscaledSeconds` of wall time.
    void Tick(float unscaledSeconds);
    // The overlay's close button: ends the running break without a reward.
    void CloseBreak();

    bool breakRunning() const { return running_; }
    const std::string& currentKey() const { return current_; }
    float secondsLeft() const { return running_ ? remaining_ : 0.0f; }
    std::size_t waiting() const { return queue_.size(); }

    // The cross-promotion message the host hands the game ("icon address&text"). It is given
    // to the scene's PromoteQVManager at the first frame that has one, once.
    void SetPromotion(std::string message) { promotion_ = std::move(message); }
    bool promotionPending() const { return !promotion_.empty(); }

    // Calls Tick with the frame clock's unscaled time at the start of every frame of `world`,
    // and delivers the promotion message, for as long as both live.
    static void DriveWith(engine::World& world, const std::shared_ptr<DesktopHost>& host);

  private:
    void Request(const std::string& key);
    void StartNext();
    void End(bool completed);
    void Pause(bool paused);
    void DeliverPromotion(engine::World& world);

    RewardReport report_;
    PauseHook pause_;
    std::shared_ptr<SponsorBreakOverlay> overlay_;
    std::deque<std::string> queue_;
    std::string current_;
    std::string promotion_;
    float remaining_ = 0.0f;
    int shownSeconds_ = 0;
    bool running_ = false;
};

}  // namespace facet
