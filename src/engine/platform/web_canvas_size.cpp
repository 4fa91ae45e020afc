/*
 * Sizes the canvas's drawing buffer and lowers its scale when frames run long. RecordFrame changes
 * the scale and For reads it, so after a true result the caller must ask For again to get the
 * smaller size.
 */
#include "engine/platform/web_canvas_size.h"

#include <algorithm>
#include <cmath>

namespace facet::engine {

CanvasResolution WebCanvasSize::For(double cssWidth, double cssHeight,
                                    double devicePixelRatio) const {
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    double ratio = std::clamp(devicePixelRatio, 0.5, static_cast<double>(kMaxPixelRatio));
    const double pixels = cssWidth * cssHeight * ratio * ratio;
    // The square root spreads the cut over both sides: 500 x 900 at ratio 2 is 1.8 million pixels,
    // so the ratio drops to about 1.76 and the buffer to 882 x 1587.
    if (pixels > kMaxPixels)
        ratio *= std::sqrt(kMaxPixels / pixels);
    ratio = std::max(ratio * static_cast<double>(scale_), static_cast<double>(kMinScale));
    return CanvasResolution{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

bool WebCanvasSize::RecordFrame(double seconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(seconds > 0.0) || seconds > kIgnoredGapSeconds)
        return false;
    seconds_ += seconds;
    if (++frames_ < kWindowFrames)
        return false;
    const double average = seconds_ / frames_;
    frames_ = 0;
    seconds_ = 0.0;
    if (average <= kLongFrameSeconds || scale_ <= kMinScale)
        return false;
    // From 1 the scale goes 0.85, 0.72, 0.61, 0.52 and then stops at 0.5.
    scale_ = std::max(kMinScale, scale_ * kStep);
    ++lowerings_;
    return true;
}

}  // namespace facet::engine
