#pragma once
// The builders of the selling screens: the sell screen, the reward and offline popups and the
// bonus. They stand here rather than beside the interface's screens because they reach the
// selling code, which sits above the interface.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The sell screen with its pigment strip, and the HUD's states that hide the drawing HUD.
void BuildSellScreen(BuildContext& ctx);
// The reward popup and the level-up popup.
void BuildRewardPopup(BuildContext& ctx);
// The offline-earnings popup.
void BuildAwayPopup(BuildContext& ctx);
// The bonus button and the bonus popup.
void BuildBonus(BuildContext& ctx);

}  // namespace facet::scene
