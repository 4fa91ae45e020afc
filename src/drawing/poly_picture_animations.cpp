// The completion sweep and the sale throw of the finished picture.

#include <algorithm>
#include <cmath>

#include "drawing/drawing_context.h"
#include "drawing/poly_picture.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace facet {

using engine::Vec3;

namespace {

// The sweep runs from this far corner toward the opposite one, along the diagonal.
const Vec3 kSweepOrigin(-1000.0f, -1000.0f, 0.0f);
const Vec3 kSweepDirection(0.5f, 0.5f, 0.0f);
// A fading triangle's layer is cleared for good once clearly past its fade.
constexpr float kFadeDoneRatio = 1.1f;

constexpr float kGravity = 100.0f;          // picture units per second squared
constexpr float kSpinSpeed = 500.0f;        // degrees per second
constexpr float kPictureTurnSpeed = 90.0f;  // degrees per second while triangles wait
constexpr float kShrinkFactor = 0.1f;       // per frame
constexpr float kSmallPictureTriangles = 200.0f;
// A triangle counts as on screen while inside the viewport widened by this margin.
constexpr float kViewportMargin = 0.1f;

}  // namespace

engine::Routine PolyPicture::CompleteAnimation(float duration, float oneTriagleDuration) {
    for (Triangle* t : PictureTriangles) {
        const Vec3 along = Vec3::Project(t->Center - kSweepOrigin, kSweepDirection);
        t->distanceFromPoint = along.SqrMagnitude();
        t->animationDuration = 0.0f;
    }
    std::sort(PictureTriangles.begin(), PictureTriangles.end(),
              [](const Triangle* x, const Triangle* y) {
                  return x->distanceFromPoint < y->distanceFromPoint;
              });
    ForgetTakenRun();
    float elapsed = 0.0f;
    co_await engine::EndOfFrame{};
    do {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float share = duration > 0.0f ? engine::Clamp01(elapsed / duration) : 1.0f;
        const size_t started = std::min(
            PictureTriangles.size(),
            static_cast<size_t>(std::floor(share * static_cast<float>(PictureTriangles.size()))));
        for (size_t i = 0; i < started; ++i) {
            Triangle* t = PictureTriangles[i];
            t->animationDuration += dt;
            const float r = t->animationDuration / oneTriagleDuration;
            t->LayerAlpha = r <= kFadeDoneRatio ? 1.0f - engine::Clamp01(r) : 0.0f;
        }
        co_await engine::EndOfFrame{};
    } while (elapsed < duration + oneTriagleDuration);
}

void PolyPicture::StartSellAnimation(StartSellAnimationFinihedDelegate onFinish) {
    _sellAnimationFinished = std::move(onFinish);
    _sellAnimationRunning = true;
    auto& random = engine::Random::Global();
    if (random.Range(0, 2) == 0)
        std::reverse(PictureTriangles.begin(), PictureTriangles.end());
    // The triangles fly off from here: what was known of their order and places goes.
    ForgetTakenRun();
    const size_t n = PictureTriangles.size();
    if (n == 0)
        return;
    const float count = static_cast<float>(n);
    // Small pictures leave over 1.5 seconds, larger ones over 2.
    const float step = count < kSmallPictureTriangles ? 2.0f / count * 0.75f : 2.0f / count;
    for (size_t i = 0; i < n; ++i) {
        Triangle* t = PictureTriangles[i];
        float vx = static_cast<float>(random.Range(-200, -100));
        if (random.Range(0, 2) == 0)
            vx = -vx;
        const float vy = static_cast<float>(random.Range(-100, 100));
        const float vz = static_cast<float>(random.Range(-100, 100));
        t->PhysicsVelocity = Vec3(vx, vy, vz) * (Width / 100.0f);
        t->PhysicsRotationVelocity = random.OnUnitSphere() * kSpinSpeed;
        t->PhysicsDelay = step * static_cast<float>(i);
        t->IsVisible = true;
    }
}

void PolyPicture::UpdateSellAnimationIfNeeded() {
    if (!_sellAnimationRunning)
        return;
    const float dt = engine::Time::deltaTime();
    const engine::Camera* camera = DrawingContext::Current().MainCamera();
    // The spin only shows: where a triangle is, and so when it has left the screen, does not
    // depend on it. A world that draws nothing saves it.
    const bool shown = world().drawing();
    // Where a triangle is, as the picture's matrix applied to its place: the point its world
    // matrix would hold, without building that matrix for every triangle in every frame.
    const engine::Mat4& pictureToWorld = node()->localToWorldMatrix();
    int waiting = 0;
    int active = 0;
    for (Triangle* t : PictureTriangles) {
        t->PhysicsDelay -= dt;
        if (t->PhysicsDelay > 0.0f) {
            ++waiting;
            ++active;
            continue;
        }
        t->PhysicsVelocity += Vec3(0.0f, -kGravity, 0.0f) * dt;
        if (!t->GO) {
            t->IsVisible = false;
            continue;
        }
        engine::Node* obj = t->GO;
        obj->SetLocalPosition(obj->localPosition() + t->PhysicsVelocity * dt);
        if (shown)
            obj->Rotate(t->PhysicsRotationVelocity * dt, engine::Space::Self);
        obj->SetLocalScale(Vec3::Lerp(obj->localScale(), Vec3(0.1f, 0.1f, 0.1f), kShrinkFactor));
        // Without a camera nothing can be seen, so nothing holds the animation up.
        t->IsVisible = false;
        if (camera) {
            const Vec3 at = obj->parent() == node()
                                ? pictureToWorld.MultiplyPoint(obj->localPosition())
                                : obj->position();
            const Vec3 v = viewport_.ViewportPoint(*camera, at);
            t->IsVisible = v.x > -kViewportMargin && v.x < 1.0f + kViewportMargin &&
                           v.y > -kViewportMargin && v.y < 1.0f + kViewportMargin;
        }
        if (t->IsVisible)
            ++active;
    }
    if (waiting > 0)
        node()->Rotate(Vec3(0.0f, kPictureTurnSpeed * dt, 0.0f), engine::Space::Self);
    if (active == 0) {
        _sellAnimationRunning = false;
        if (_sellAnimationFinished)
            _sellAnimationFinished();
    }
}

}  // namespace facet
