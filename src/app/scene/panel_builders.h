#pragma once
// The builders of the selling screens, the reward and offline popups, the upgrades strip and
// the interface effects; BuildPanels calls them.

namespace facet::scene {

struct BuildContext;

// The interface effects ("Confetti", "金币", "Coins") on the overlay layer.
void BuildUIEffects(BuildContext& ctx);
// The upgrades strip at the bottom of the drawing HUD.
void BuildUpgradesPanel(BuildContext& ctx);
// The sell screen with its pigment strip, and the HUD's states that hide the drawing HUD.
void BuildSellScreen(BuildContext& ctx);
// The reward popup and the level-up popup.
void BuildRewardPopup(BuildContext& ctx);
// The offline-earnings popup.
void BuildAwayPopup(BuildContext& ctx);

}  // namespace facet::scene
