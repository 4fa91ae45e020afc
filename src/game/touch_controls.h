#pragma once
// The drawing area's touches: a swipe spins the picture about its visible centre with momentum
// that dies away, a tap feeds the speed-up gauge, and the release of every touch is reported to
// the game controller for the tutorials. The component sits on a full-screen interface element
// behind the buttons, with an EventTrigger that delivers the drag and click events.

#include "engine/core/vec3.h"
#include "engine/scene/component.h"

namespace facet::engine {
struct PointerEventData;
}

namespace facet {

class PolyPicture;

class TouchControls : public engine::Component {
  public:
    TouchControls() = default;
    TouchControls(const TouchControls&) = delete;

    static TouchControls* Instance() { return instance_; }

    float rotationSpeed = 3.0f;
    float lerpSpeed = 1.0f;
    engine::Vec3 theSpeed;
    engine::Vec3 avgSpeed;
    bool isDragging = false;
    bool isDragTouch = false;

    void OnDragDelegate(engine::PointerEventData& data);
    void OnPointerDown(engine::PointerEventData& data);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RotatePictureByDragIfNeeded();
    void Damp(float dt);

    PolyPicture* _picture = nullptr;
    static TouchControls* instance_;
};

}  // namespace facet
