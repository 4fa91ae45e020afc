#pragma once
// The browser's canvas as a platform: a WebGL 2 context (GL ES 3.0) on the page's "#canvas",
// sized every frame to the canvas's CSS box, the device pixel ratio and the resolution policy
// (web_canvas_size.h); the page's pointer, touch, wheel and key events as the frame's input;
// the page hidden (another tab or app, a locked phone) as the pause and shown again as the
// resume. Frames come from the browser's animation frames, so Present() has nothing to do.

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace facet::engine {

class WebCanvasSize;

// Null and `error` set when the browser gives no WebGL 2 context.
std::unique_ptr<Platform> CreateWebPlatform(std::string& error);

// Called when the page is hidden or shown, outside the animation frames (a hidden page gets
// none): the caller runs a frame then, which reports the pause or the resume.
void SetWebVisibilityHandler(std::function<void(bool hidden)> handler);

// The resolution policy of the running web platform (figures and tests read it), or null.
const WebCanvasSize* WebPlatformCanvasSize();

}  // namespace facet::engine
