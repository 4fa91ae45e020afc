/*
 * Turns a camera component's settings and its node's transform into a CameraView, and does the
 * projection and size calculations through that view. The view is built anew for each call, so
 * changed settings take effect at once. Enabling a camera enters it in a shared list and in the
 * world's RenderSystem, and disabling removes it from both; main() searches that list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace facet::engine {
namespace {

// Holds plain pointers in the order the cameras were enabled. Being a local static, it is
// constructed on first use, whatever the order of static initialisation.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// The copy is not entered in Enabled() here; that waits for its own OnEnable.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      backgroundColor(other.backgroundColor),
      clearFlags(other.clearFlags),
      cullingMask(other.cullingMask),
      depth(other.depth),
      rect(other.rect),
      targetTexture(other.targetTexture) {}

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : Graphics::screenWidth();
}

int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : Graphics::screenHeight();
}

int Camera::pixelWidth() const {
    // Rounds to the nearest pixel instead of cutting off, so 539.9999 gives 540.
    return static_cast<int>(std::lround(view().PixelRect(targetWidth(), targetHeight()).width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(view().PixelRect(targetWidth(), targetHeight()).height));
}

float Camera::aspect() const {
    const Rect r = view().PixelRect(targetWidth(), targetHeight());
    // An empty viewport counts as square, which avoids dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

CameraView Camera::view() const {
    CameraView v;
    // A camera without a node keeps the view's default transform.
    if (node())
        v.cameraToWorld = node()->localToWorldMatrix();
    v.orthographicSize = orthographicSize;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.viewport = rect;
    v.clear = clearFlags;
    v.background = backgroundColor;
    v.cullingMask = cullingMask;
    v.depth = depth;
    // A plain pointer: the view does not keep the texture alive.
    v.target = targetTexture.get();
    // The camera's address stays the same for its whole life, so views built in different frames
    // share one key.
    v.steadyKey = reinterpret_cast<uintptr_t>(this);
    return v;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return view().WorldToViewportPoint(world, aspect());
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return view().ViewportToWorldPoint(viewport, aspect());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return view().ScreenToViewportPoint(screen, targetWidth(), targetHeight());
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return view().ViewportToScreenPoint(viewport, targetWidth(), targetHeight());
}

// The first enabled camera tagged "MainCamera" wins, even if it draws to a texture. Failing that,
// it is the first that draws to the screen, or null if there is none.
Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (c->node() && c->node()->tag == "MainCamera")
            return c;
    }
    for (Camera* c : Enabled()) {
        if (!c->targetTexture)
            return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
    world().Service<RenderSystem>().Add(this);
}

void Camera::OnDisable() {
    // Erasing keeps the others in order, which main() relies on for its choice.
    std::erase(Enabled(), this);
    world().Service<RenderSystem>().Remove(this);
}

}  // namespace facet::engine
