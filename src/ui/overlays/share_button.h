#pragma once
// The share button: writes the current picture, composed by the sell screen, to
// "screenshot.png" in the cache folder, hands the file to the system's share step and says
// where the file is.

#include <filesystem>

#include "engine/scene/component.h"

namespace facet {

class ShareButton : public engine::Component {
  public:
    static constexpr const char* kFileName = "screenshot.png";
    static constexpr float kShareDelaySeconds = 0.5f;
    static constexpr float kNoteSeconds = 4.0f;  // how long the file's place stays on screen

    ShareButton() = default;
    ShareButton(const ShareButton&) = default;

    void OnPointerClick();
    engine::Routine MakeImageAndShare();

    static std::filesystem::path SharePath();
};

}  // namespace facet
