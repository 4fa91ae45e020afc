#pragma once
// The builder of the shop.
// The scene calls them (see docs/scene.md).

namespace facet::scene {

struct BuildContext;

// The slide-in shop with its button and badge.
void BuildShopPanel(BuildContext& ctx);

}  // namespace facet::scene
