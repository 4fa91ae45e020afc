#include "drawing/pen_marker.h"

#include "engine/scene/node.h"

namespace facet {

void PenMarker::UpdateActiveState(const PenMarker* current1, const PenMarker* current2) {
    const bool current = this == current1 || this == current2;
    engine::Node* obj = node();
    if (!current && obj->activeSelf())
        obj->SetActive(false);
    else if (current && !obj->activeSelf())
        obj->SetActive(true);
}

}  // namespace facet
