#pragma once
// Sizes the node's own rectangle to what its content asks (a scroll view's content growing with
// its list, a label growing with its text), per axis.

#include "engine/scene/component.h"

namespace facet::engine {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ApplyFit();
};

}  // namespace facet::engine
