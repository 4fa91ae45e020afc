#pragma once
// The node names and paths of the main screen: the interface canvas and its layers, the drawing
// interface (its buttons, the money line with the speed-up gauge, the upgrades strip) and the top
// bar. The names shared by every panel and popup (Content, Body, TouchToCloseArea) are here too.
// The builders name the nodes with these, the components, the autoplay player and the tests find
// them by these paths.

#include "engine/scene/node_path.h"

namespace facet::hud_nodes {

// Node names.
inline constexpr char kCanvas[] = "HUD";
inline constexpr char kTouchLayer[] = "TouchLayer";
inline constexpr char kDrawUI[] = "DrawUI";
inline constexpr char kPanels[] = "Panels";
inline constexpr char kPopups[] = "Popups";
inline constexpr char kOverlay[] = "Overlay";
inline constexpr char kHelpButton[] = "HelpButton";
inline constexpr char kChaptersButton[] = "ChaptersButton";
inline constexpr char kSettingsButton[] = "SettingsButton";
inline constexpr char kShopButton[] = "ShopButton";
inline constexpr char kToolsButton[] = "ToolsButton";
inline constexpr char kShareButton[] = "ShareButton";
inline constexpr char kBonusButton[] = "BonusButton";
inline constexpr char kNotification[] = "Notification";
inline constexpr char kDrawModeInfo[] = "DrawModeInfo";
inline constexpr char kSpeed2x[] = "Speed2x";
inline constexpr char kUpgradesPanel[] = "UpgradesPanel";
inline constexpr char kViewport[] = "Viewport";
inline constexpr char kPens[] = "Pens";
inline constexpr char kSpeed[] = "Speed";
inline constexpr char kReward[] = "Reward";
inline constexpr char kWidth[] = "Width";
inline constexpr char kSell[] = "Sell";
inline constexpr char kOffline[] = "Offline";
inline constexpr char kSpeedBoost[] = "SpeedBoost";
inline constexpr char kMoneyBoost[] = "MoneyBoost";
inline constexpr char kButton[] = "Button";
inline constexpr char kPlate[] = "Plate";      // an item's dark backing
inline constexpr char kValue[] = "Value";      // a track's level or amount
inline constexpr char kPrice[] = "Price";      // on a track's button
inline constexpr char kIcon[] = "Icon";        // a booster button's video icon
inline constexpr char kCounter[] = "Counter";  // a booster button's time left
inline constexpr char kCoin[] = "Coin";        // beside a track's price
inline constexpr char kLock[] = "Lock";        // in the coin's place while the track is closed
inline constexpr char kLockedNote[] = "LockedNote";  // the strip's note while all are closed
inline constexpr char kTopPanel[] = "TopPanel";
inline constexpr char kTopPanelBg[] = "TopPanelBg";
inline constexpr char kContent[] = "Content";
inline constexpr char kBody[] = "Body";
inline constexpr char kTouchToCloseArea[] = "TouchToCloseArea";

// Paths from the upgrades strip's own node.
inline constexpr auto kTracksUnderStrip = engine::JoinPath(kViewport, kContent);

// Paths from the root of the scene.
inline constexpr auto kDrawUIPath = engine::JoinPath(kCanvas, kDrawUI);
inline constexpr auto kPanelsPath = engine::JoinPath(kCanvas, kPanels);
inline constexpr auto kPopupsPath = engine::JoinPath(kCanvas, kPopups);
inline constexpr auto kOverlayPath = engine::JoinPath(kCanvas, kOverlay);
inline constexpr auto kHelpButtonPath = engine::JoinPath(kDrawUIPath, kHelpButton);
inline constexpr auto kChaptersButtonPath = engine::JoinPath(kDrawUIPath, kChaptersButton);
inline constexpr auto kSettingsButtonPath = engine::JoinPath(kDrawUIPath, kSettingsButton);
inline constexpr auto kShopButtonPath = engine::JoinPath(kDrawUIPath, kShopButton);
inline constexpr auto kShopBadgePath = engine::JoinPath(kShopButtonPath, kNotification);
inline constexpr auto kToolsButtonPath = engine::JoinPath(kDrawUIPath, kToolsButton);
inline constexpr auto kShareButtonPath = engine::JoinPath(kDrawUIPath, kShareButton);
inline constexpr auto kBonusButtonPath = engine::JoinPath(kDrawUIPath, kBonusButton);
inline constexpr auto kDrawModeInfoPath = engine::JoinPath(kDrawUIPath, kDrawModeInfo);
inline constexpr auto kSpeed2xPath = engine::JoinPath(kDrawModeInfoPath, kSpeed2x);
inline constexpr auto kUpgradesPanelPath = engine::JoinPath(kDrawUIPath, kUpgradesPanel);
inline constexpr auto kUpgradeTracksPath =
    engine::JoinPath(kUpgradesPanelPath, kViewport, kContent);
inline constexpr auto kPensUpgradePath = engine::JoinPath(kUpgradeTracksPath, kPens, kButton);
inline constexpr auto kSpeedUpgradePath = engine::JoinPath(kUpgradeTracksPath, kSpeed, kButton);
inline constexpr auto kMoneyBoostUpgradePath =
    engine::JoinPath(kUpgradeTracksPath, kMoneyBoost, kButton);
inline constexpr auto kTopPanelPath = engine::JoinPath(kPanelsPath, kTopPanel);

}  // namespace facet::hud_nodes
