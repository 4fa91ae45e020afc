#pragma once
// The node names and paths of the sell screen: its buttons, the price, and the strip of pigments
// the finished picture can be tried in.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::sell_screen_nodes {

// Node names.
inline constexpr char kSellPicture[] = "SellPicture";
inline constexpr char kSellUI[] = "SellUI";
inline constexpr char kAllButtons[] = "AllButtons";
inline constexpr char kSell[] = "Sell";
inline constexpr char kDoubleSell[] = "DoubleSell";
inline constexpr char kSellPrice[] = "SellPrice";
inline constexpr char kPigmentsScroll[] = "PigmentsScroll";
inline constexpr char kAllPigments[] = "AllPigments";

// Paths from the root of the scene.
inline constexpr auto kSellPicturePath = engine::JoinPath(hud_nodes::kPopupsPath, kSellPicture);
inline constexpr auto kSellUIPath = engine::JoinPath(kSellPicturePath, kSellUI);
inline constexpr auto kAllButtonsPath = engine::JoinPath(kSellUIPath, kAllButtons);
inline constexpr auto kSellPath = engine::JoinPath(kAllButtonsPath, kSell);
inline constexpr auto kDoubleSellPath = engine::JoinPath(kAllButtonsPath, kDoubleSell);
inline constexpr auto kSellPricePath = engine::JoinPath(kSellPath, kSellPrice);
inline constexpr auto kPigmentsScrollPath = engine::JoinPath(kSellUIPath, kPigmentsScroll);
inline constexpr auto kAllPigmentsPath =
    engine::JoinPath(kPigmentsScrollPath, hud_nodes::kViewport, kAllPigments);

}  // namespace facet::sell_screen_nodes
