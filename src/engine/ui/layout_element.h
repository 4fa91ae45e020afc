#pragma once
// Sizes an element asks of the layout group it sits in, overriding what its own content would
// ask (a negative value leaves that one to the content). With ignoreLayout the group passes the
// element over entirely.

#include "engine/scene/component.h"

namespace facet::engine {

class LayoutElement : public Component {
  public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace facet::engine
