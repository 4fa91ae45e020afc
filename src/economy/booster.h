#pragma once
// Timed boosters: each doubles one upgrade track for 60 seconds of drawing. Not saved: a restart
// ends them. The upgrades panel calls Update() once per frame, and only in frames in which
// drawing runs, so popups and the sell screen freeze the countdown.

#include <string>

namespace facet {

class Booster {
  public:
    static constexpr float kActiveSeconds = 60.0f;

    virtual ~Booster() = default;

    float SecondsToBeActive = 0.0f;

    // (Re)starts with 60 seconds; restarting an active booster does not add time.
    virtual void Start();
    // One frame of the booster, taking the frame's time from the engine's clock.
    virtual void Update();
    // Doubles the booster's track (nothing for the base class).
    virtual void Apply() {}
    // Gives the track its normal value back (nothing for the base class).
    virtual void Stop() {}
    virtual bool IsActive() const;
    // The remaining whole seconds as "mm:ss".
    virtual std::string GetTimerString() const;

  protected:
    Booster() = default;
    Booster(const Booster&) = default;
    Booster& operator=(const Booster&) = default;
};

// Doubles the pen speed track.
class SpeedBooster : public Booster {
  public:
    void Apply() override;
    void Stop() override;
};

// Doubles the reward track.
class MoneyBooster : public Booster {
  public:
    void Apply() override;
    void Stop() override;
};

}  // namespace facet
