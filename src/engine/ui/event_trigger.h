#pragma once
// Pointer-event callbacks for game code: register a listener per event kind (click, drag,
// begin drag, ...) and the trigger takes exactly those kinds. A click is delivered when a press
// that began on the element is released over it, whether or not the pointer moved in between.

#include <array>

#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace facet::engine {

class EventTrigger : public Component, public PointerEventHandler {
  public:
    using Event = UiEvent<PointerEventData&>;

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;

    void AddListener(PointerEventKind kind, Event::Callback callback);
    template <typename T>
    void AddListener(PointerEventKind kind, T* target, void (T::*method)(PointerEventData&)) {
        EventFor(kind).AddListener(target, method);
    }
    void RemoveAllListeners();
    Event& EventFor(PointerEventKind kind);

    bool TakesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    std::array<Event, static_cast<size_t>(PointerEventKind::Count)> events_;
};

}  // namespace facet::engine
