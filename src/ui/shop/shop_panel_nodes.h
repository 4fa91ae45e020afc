#pragma once
// The node names and paths of the shop: its packs of crystals, the bundle and the area that
// closes it.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::shop_panel_nodes {

// Node names.
inline constexpr char kShopPanel[] = "ShopPanel";
inline constexpr char kPack1[] = "Pack1";
inline constexpr char kPack2[] = "Pack2";
inline constexpr char kPack3[] = "Pack3";
inline constexpr char kSuperBundle[] = "SuperBundle";
inline constexpr char kBuy[] = "Buy";

// Paths from the root of the scene.
inline constexpr auto kShopPanelPath = engine::JoinPath(hud_nodes::kPanelsPath, kShopPanel);
inline constexpr auto kBodyPath = engine::JoinPath(kShopPanelPath, hud_nodes::kBody);
inline constexpr auto kTouchToCloseAreaPath =
    engine::JoinPath(kShopPanelPath, hud_nodes::kTouchToCloseArea);
inline constexpr auto kPack1BuyPath = engine::JoinPath(kBodyPath, kPack1, kBuy);
inline constexpr auto kPack2BuyPath = engine::JoinPath(kBodyPath, kPack2, kBuy);
inline constexpr auto kPack3BuyPath = engine::JoinPath(kBodyPath, kPack3, kBuy);
inline constexpr auto kSuperBundleBuyPath = engine::JoinPath(kBodyPath, kSuperBundle, kBuy);

}  // namespace facet::shop_panel_nodes
