/*
 * Keeps one listener list per pointer event kind, in an array indexed by the kind's numeric value.
 * A kind is taken only while its list has listeners, so adding the first one is what makes the
 * trigger respond to it.
 */
#include "engine/ui/event_trigger.h"

namespace facet::engine {

// Indexes without a range check, so kind must be below Count.
EventTrigger::Event& EventTrigger::EventFor(PointerEventKind kind) {
    return events_[static_cast<size_t>(kind)];
}

void EventTrigger::AddListener(PointerEventKind kind, Event::Callback callback) {
    EventFor(kind).AddListener(std::move(callback));
}

void EventTrigger::RemoveAllListeners() {
    for (Event& e : events_)
        e.RemoveAllListeners();
}

bool EventTrigger::TakesPointerEvent(PointerEventKind kind) const {
    const size_t i = static_cast<size_t>(kind);
    return i < events_.size() && events_[i].listenerCount() > 0;
}

void EventTrigger::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    const size_t i = static_cast<size_t>(kind);
    if (i < events_.size())
        events_[i].Invoke(data);
}

void EventTrigger::RemapReferences(const CloneMap& map) {
    for (Event& e : events_)
        e.RemapReferences(map);
}

}  // namespace facet::engine
