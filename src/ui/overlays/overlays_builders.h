#pragma once
// The builder of the small overlays above the interface.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The system message, the fading overlay, the frame-rate line, the data reset switch and the
// share button.
void BuildOverlays(BuildContext& ctx);

}  // namespace facet::scene
