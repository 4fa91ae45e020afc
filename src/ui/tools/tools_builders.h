#pragma once
// The builder of the tools panel.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The slide-in tools panel with its toggle button.
void BuildToolsPanel(BuildContext& ctx);

}  // namespace facet::scene
