#pragma once
// The builders of the main screen's drawing interface: the money line and buttons, the top bar
// and the upgrades strip.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The drawing HUD: money line, chapter countdown, speed-up gauge, help and chapters buttons.
void BuildDrawUI(BuildContext& ctx);
// The top bar with the chapter progress and the gift box, on its background "TopPanelBg".
void BuildTopPanel(BuildContext& ctx);
// The upgrades strip at the bottom of the drawing HUD.
void BuildUpgradesPanel(BuildContext& ctx);

}  // namespace facet::scene
