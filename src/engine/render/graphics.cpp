/*
 * Holds the current renderer and screen size in function-local statics, built on first use and so
 * usable during static initialisation; without an installed renderer, callers get the null one.
 */
#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/render/null_backend.h"

namespace facet::engine {
namespace {

NullBackend& Headless() {
    static NullBackend backend;
    return backend;
}

RenderBackend*& Current() {
    static RenderBackend* current = nullptr;
    return current;
}

}  // namespace

RenderBackend& Graphics::backend() {
    RenderBackend* b = Current();
    return b ? *b : Headless();
}

void Graphics::SetBackend(RenderBackend* backend) {
    Current() = backend;
}

Graphics::Size& Graphics::size() {
    static Size s;
    return s;
}

// Each side is at least 1: 0x720 becomes 1x720.
void Graphics::SetScreenSize(int width, int height) {
    size() = {std::max(1, width), std::max(1, height)};
}

}  // namespace facet::engine
