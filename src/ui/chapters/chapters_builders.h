#pragma once
// The builder of the chapters screen.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The chapters screen with its header and grid templates.
void BuildChaptersScreen(BuildContext& ctx);

}  // namespace facet::scene
