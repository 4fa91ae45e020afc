#pragma once
// What the player sees during the desktop host's sponsor break: a cover over the game with the
// seconds left and a close button. The interface layer draws it; the host only tells it what to
// show. HeadlessSponsorBreakOverlay records the calls for headless runs and tests.

#include <functional>
#include <utility>
#include <vector>

namespace facet {

class SponsorBreakOverlay {
  public:
    virtual ~SponsorBreakOverlay() = default;
    // The break began, or the whole seconds left changed (5, 4, 3, 2, 1).
    virtual void Show(int secondsLeft) = 0;
    // The break is over (completed or closed).
    virtual void Hide() = 0;

    // Set by the host. The overlay's close button calls Close(): the break ends at once and the
    // reward is not granted.
    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }
    void Close() {
        if (closeAction_) {
            auto action = closeAction_;  // the action may replace itself
            action();
        }
    }

  private:
    std::function<void()> closeAction_;
};

class HeadlessSponsorBreakOverlay : public SponsorBreakOverlay {
  public:
    void Show(int secondsLeft) override {
        shown.push_back(secondsLeft);
        visible = true;
    }
    void Hide() override {
        ++hides;
        visible = false;
    }

    std::vector<int> shown;  // every Show, in order
    int hides = 0;
    bool visible = false;
};

}  // namespace facet
