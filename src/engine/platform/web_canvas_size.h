#pragma once
// How many pixels the browser's canvas draws. The page lays the canvas out in CSS pixels; a phone
// has two or three device pixels to each, and filling all of them costs a weak GPU more than the
// frame has (at a ratio of 3 a phone's canvas is nearly three million pixels). The drawing
// buffer follows the device pixel ratio up to a cap on the ratio and on the pixel count, and when
// frames keep running long it is lowered step by step, as far as a floor below one pixel per CSS
// pixel; once lowered it stays there, so the picture does not flicker between sharpnesses.

namespace facet::engine {

struct CanvasResolution {
    int width = 1;
    int height = 1;
};

class WebCanvasSize {
  public:
    static constexpr float kMaxPixelRatio = 2.0f;
    static constexpr double kMaxPixels = 1.4e6;
    static constexpr float kMinScale = 0.5f;  // of one pixel per CSS pixel
    static constexpr float kStep = 0.85f;     // each lowering
    static constexpr int kWindowFrames = 30;  // frames averaged before deciding
    static constexpr double kLongFrameSeconds = 1.0 / 45.0;
    static constexpr double kIgnoredGapSeconds = 0.25;  // a hidden page or a stall, not a frame

    // The drawing buffer for a canvas of `cssWidth` × `cssHeight` at `devicePixelRatio`.
    CanvasResolution For(double cssWidth, double cssHeight, double devicePixelRatio) const;
    // One frame took `seconds` (from one animation frame to the next). True when the resolution
    // was lowered because of it.
    bool RecordFrame(double seconds);

    // Device pixels drawn per CSS pixel before the caps, 1 = the device's ratio.
    float scale() const { return scale_; }
    int lowerings() const { return lowerings_; }

  private:
    float scale_ = 1.0f;  // of the capped ratio
    int lowerings_ = 0;
    int frames_ = 0;
    double seconds_ = 0.0;
};

}  // namespace facet::engine
