#pragma once
// Development aid: the frames drawn per second, measured every `frequency` seconds, and the
// longest frame of the last few seconds, shown as "FPS: n  max: m ms" near the top-right corner.
// F3 shows and hides the line.

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace facet::engine {
class Text;
}

namespace facet {

class FpsDisplay : public engine::Component {
  public:
    static constexpr int kToggleKey = 3;  // F3

    FpsDisplay() = default;
    FpsDisplay(const FpsDisplay&) = default;

    int32_t FramesPerSec = 0;
    float frequency = 1.0f;
    std::string fps;
    // The label it draws into (a Text on its own node when left empty).
    engine::Text* style = nullptr;
    bool shown = false;

    // "FPS: n" for `frames` drawn in `seconds`, rounded to the nearest integer.
    static int32_t Rate(int frames, double seconds);
    // The line shown for that rate and longest frame.
    static std::string Line(int32_t framesPerSecond, double longestFrameMs);

    // Seconds back over which the longest frame is taken.
    static constexpr double kLongestFrameWindow = 3.0;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine Measure();
};

}  // namespace facet
