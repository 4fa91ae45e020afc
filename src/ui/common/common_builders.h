#pragma once
// The builders of the pieces every screen shares: the interface effects and the sound player.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The interface effects ("Confetti", "金币", "Coins") on the overlay layer.
void BuildUIEffects(BuildContext& ctx);
// The sound player with one child per sound.
void BuildSoundManager(BuildContext& ctx);

}  // namespace facet::scene
