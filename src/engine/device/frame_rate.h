#pragma once
// The frame rate the game asks for; the main loop reads it every frame. 0 or below means no
// target (the loop runs at the display's pace). The screen's size is the renderer's
// (Graphics::screenWidth / screenHeight), which the platform backends set.

namespace facet::engine {

class FrameRate {
  public:
    static int Target();
    static void SetTarget(int framesPerSecond);
};

}  // namespace facet::engine
