#pragma once
// The node names and paths of the interface's own popups and cards on the main screen: the start
// page, the help card, the first minutes' hints, the tutorial's end card and the end-of-game card.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::popup_nodes {

// Node names.
inline constexpr char kStartPage[] = "StartPage";
inline constexpr char kTapArea[] = "TapArea";
inline constexpr char kTapToPlay[] = "TapToPlay";
inline constexpr char kHelp[] = "Help";
inline constexpr char kShade[] = "Shade";
inline constexpr char kUpgradeTutorial[] = "UpgradeTutorial";
inline constexpr char kPill[] = "Pill";
inline constexpr char kText[] = "Text";
inline constexpr char kTapToSpeedupTutorial[] = "TapToSpeedupTutorial";
inline constexpr char kSwipeToRotateTutorial[] = "SwipeToRotateTutorial";
inline constexpr char kTutorialCompleted[] = "TutorialCompleted";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kGameCompleted[] = "GameCompleted";

// Paths from the root of the scene.
inline constexpr auto kStartPagePath = engine::JoinPath(hud_nodes::kPopupsPath, kStartPage);
inline constexpr auto kStartPageTapAreaPath = engine::JoinPath(kStartPagePath, kTapArea);
inline constexpr auto kTapToPlayPath = engine::JoinPath(kStartPagePath, kTapToPlay);
inline constexpr auto kHelpPath = engine::JoinPath(hud_nodes::kPopupsPath, kHelp);
inline constexpr auto kHelpShadePath = engine::JoinPath(kHelpPath, kShade);
inline constexpr auto kUpgradeTutorialPath =
    engine::JoinPath(hud_nodes::kPopupsPath, kUpgradeTutorial);
inline constexpr auto kUpgradeTutorialPillPath = engine::JoinPath(kUpgradeTutorialPath, kPill);
inline constexpr auto kUpgradeTutorialTextPath = engine::JoinPath(kUpgradeTutorialPillPath, kText);
inline constexpr auto kTapToSpeedupTutorialPath =
    engine::JoinPath(hud_nodes::kPopupsPath, kTapToSpeedupTutorial);
inline constexpr auto kSwipeToRotateTutorialPath =
    engine::JoinPath(hud_nodes::kPopupsPath, kSwipeToRotateTutorial);
inline constexpr auto kTutorialCompletedPath =
    engine::JoinPath(hud_nodes::kPopupsPath, kTutorialCompleted);
inline constexpr auto kTutorialCompletedClosePath =
    engine::JoinPath(kTutorialCompletedPath, hud_nodes::kContent, kCloseButton);
inline constexpr auto kGameCompletedPath =
    engine::JoinPath(hud_nodes::kOverlayPath, kGameCompleted);
inline constexpr auto kGameCompletedClosePath =
    engine::JoinPath(kGameCompletedPath, hud_nodes::kContent, kCloseButton);

}  // namespace facet::popup_nodes
