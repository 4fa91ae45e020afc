#pragma once
// The builders of the interface's own popups and cards: the start page, the help and tutorial
// overlays and the end-of-game card.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The help overlay and the four tutorial overlays.
void BuildTutorials(BuildContext& ctx);
// The start page.
void BuildStartPage(BuildContext& ctx);
// The end-of-game card (over the chapters screen) and the clock of the time played.
void BuildGameCompleted(BuildContext& ctx);

}  // namespace facet::scene
