#pragma once
// The builder of the settings panel.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The slide-in settings with its button.
void BuildSettingsPanel(BuildContext& ctx);

}  // namespace facet::scene
