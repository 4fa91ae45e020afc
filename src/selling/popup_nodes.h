/*
 * Builds the scene paths of the selling popups at compile time by joining node names, each popup
 * hanging under the HUD's popups node and its controls under that popup's content node. Longer
 * paths are derived from shorter ones, so changing one name constant moves the paths built on it
 * together. Being inline constexpr, the constants can be included from many sources and still have
 * one definition.
 */
#pragma once
// The node names and paths of the popups of selling and rewards: the offline earnings, the bonus,
// the reward popup and the new-level popup.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::selling_popup_nodes {

// Node names.
inline constexpr char kAwayPopup[] = "AwayPopup";
// Shared by the offline earnings popup and the bonus panel: a change here moves both paths, so
// both nodes must be renamed together.
inline constexpr char kCollect[] = "Collect";
inline constexpr char kDoubleIt[] = "DoubleIt";
inline constexpr char kPlate[] = "Plate";
inline constexpr char kCrossPromoPlaceholder[] = "CrossPromoPlaceholder";
inline constexpr char kPromoteQV[] = "PromoteQV";
inline constexpr char kPromoteBack[] = "Back";  // the widget's card, under its Content
inline constexpr char kPromoteText[] = "Text";
inline constexpr char kBonusPanel[] = "BonusPanel";
inline constexpr char kCollectForAd[] = "CollectForAd";
inline constexpr char kRewardPopup[] = "RewardPopup";
inline constexpr char kPenUnlocked[] = "PenUnlocked";
inline constexpr char kPigmentPieceUnlocked[] = "PigmentPieceUnlocked";
inline constexpr char kPigmentUnlock[] = "PigmentUnlock";
inline constexpr char kThanks[] = "Thanks";
inline constexpr char kLevelUpPopup[] = "LevelUpPopup";
inline constexpr char kOk[] = "Ok";

// Paths from the root of the scene.
inline constexpr auto kAwayPopupPath = engine::JoinPath(hud_nodes::kPopupsPath, kAwayPopup);
inline constexpr auto kAwayCollectPath =
    engine::JoinPath(kAwayPopupPath, hud_nodes::kContent, kCollect);
inline constexpr auto kAwayDoubleItPath =
    engine::JoinPath(kAwayPopupPath, hud_nodes::kContent, kDoubleIt);
inline constexpr auto kAwayPlatePath =
    engine::JoinPath(kAwayPopupPath, hud_nodes::kContent, kPlate);
// The promotion widget sits one level deeper than the buttons, inside a placeholder node, so its
// path names that placeholder first.
inline constexpr auto kAwayPromotePath =
    engine::JoinPath(kAwayPopupPath, hud_nodes::kContent, kCrossPromoPlaceholder, kPromoteQV);
// The widget has a content node of its own, so that name occurs twice on this path: once for the
// popup and once for the widget. The card and the text hang under the second.
inline constexpr auto kAwayPromoteContentPath =
    engine::JoinPath(kAwayPromotePath, hud_nodes::kContent);
inline constexpr auto kAwayPromoteBackPath =
    engine::JoinPath(kAwayPromoteContentPath, kPromoteBack);
inline constexpr auto kAwayPromoteTextPath =
    engine::JoinPath(kAwayPromoteContentPath, kPromoteText);
inline constexpr auto kBonusPanelPath = engine::JoinPath(hud_nodes::kPopupsPath, kBonusPanel);
// Both bonus buttons are joined onto this path, so they follow the panel's content if it moves.
inline constexpr auto kBonusContentPath = engine::JoinPath(kBonusPanelPath, hud_nodes::kContent);
inline constexpr auto kBonusCollectPath = engine::JoinPath(kBonusContentPath, kCollect);
inline constexpr auto kBonusCollectForAdPath = engine::JoinPath(kBonusContentPath, kCollectForAd);
inline constexpr auto kRewardPopupPath = engine::JoinPath(hud_nodes::kPopupsPath, kRewardPopup);
// The pen, piece and pigment groups are siblings under the same content, which lets one be shown
// while the others are hidden.
inline constexpr auto kPenUnlockedPath =
    engine::JoinPath(kRewardPopupPath, hud_nodes::kContent, kPenUnlocked);
inline constexpr auto kPigmentPieceUnlockedPath =
    engine::JoinPath(kRewardPopupPath, hud_nodes::kContent, kPigmentPieceUnlocked);
inline constexpr auto kPigmentUnlockPath =
    engine::JoinPath(kRewardPopupPath, hud_nodes::kContent, kPigmentUnlock);
inline constexpr auto kRewardThanksPath =
    engine::JoinPath(kRewardPopupPath, hud_nodes::kContent, kThanks);
inline constexpr auto kLevelUpPopupPath = engine::JoinPath(hud_nodes::kPopupsPath, kLevelUpPopup);
inline constexpr auto kLevelUpOkPath =
    engine::JoinPath(kLevelUpPopupPath, hud_nodes::kContent, kOk);

}  // namespace facet::selling_popup_nodes
