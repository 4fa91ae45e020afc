#pragma once
// The share button: writes the current picture, composed by the sell screen, to
// "screenshot.png" in the cache folder and hands the file to the system's share step.

#include <filesystem>

#include "engine/scene/component.h"

namespace facet {

class ShareButton : public engine::Component {
  public:
    static constexpr const char* kFileName = "screenshot.png";
    static constexpr float kShareDelaySeconds = 0.5f;

    ShareButton() = default;
    ShareButton(const ShareButton&) = default;

    void OnPointerClick();
    engine::Routine MakeImageAndShare();

    static std::filesystem::path SharePath();
};

}  // namespace facet
