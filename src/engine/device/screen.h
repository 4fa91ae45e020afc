#pragma once
// The size of the game's screen in pixels. The window backend sets it when the window opens or
// is resized; headless runs keep the default, a portrait phone screen.

namespace facet::engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    // Sizes below 1 pixel are taken as 1, so ratios never divide by zero.
    static void SetSize(int width, int height);
};

// The frame rate the main loop aims for; a value of 0 or below means no target (the loop runs
// at the display's pace).
class FrameRate {
  public:
    static int Target();
    static void SetTarget(int framesPerSecond);
};

}  // namespace facet::engine
