#pragma once
// The node names and paths of the tools panel: its pens tab with the pages of pens and its
// pigments tab with the grid of pigments, and the area that closes it.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::tools_panel_nodes {

// Node names.
inline constexpr char kToolsPanel[] = "ToolsPanel";
inline constexpr char kPensTab[] = "PensTab";
inline constexpr char kPensTabButton[] = "PensTabButton";
inline constexpr char kPensViewport[] = "PensViewport";
inline constexpr char kPensPages[] = "PensPages";
inline constexpr char kPage[] = "Page";
inline constexpr char kFrame[] = "Frame";
inline constexpr char kPigmentsTab[] = "PigmentsTab";
inline constexpr char kPigmentsTabButton[] = "PigmentsTabButton";
inline constexpr char kPigmentsCount[] = "PigmentsCount";
inline constexpr char kPigmentsGrid[] = "PigmentsGrid";
inline constexpr char kPrice[] = "Price";

// Paths from the root of the scene.
inline constexpr auto kToolsPanelPath = engine::JoinPath(hud_nodes::kPanelsPath, kToolsPanel);
inline constexpr auto kBodyPath = engine::JoinPath(kToolsPanelPath, hud_nodes::kBody);
inline constexpr auto kTouchToCloseAreaPath =
    engine::JoinPath(kToolsPanelPath, hud_nodes::kTouchToCloseArea);
inline constexpr auto kPensTabPath = engine::JoinPath(kBodyPath, kPensTab);
inline constexpr auto kPensTabButtonPath = engine::JoinPath(kBodyPath, kPensTabButton);
inline constexpr auto kPensPagesPath = engine::JoinPath(kPensTabPath, kPensViewport, kPensPages);
inline constexpr auto kPigmentsTabPath = engine::JoinPath(kBodyPath, kPigmentsTab);
inline constexpr auto kPigmentsTabButtonPath = engine::JoinPath(kBodyPath, kPigmentsTabButton);
inline constexpr auto kPigmentsCountPath = engine::JoinPath(kPigmentsTabPath, kPigmentsCount);
inline constexpr auto kPigmentsGridPath = engine::JoinPath(kPigmentsTabPath, kPigmentsGrid);

}  // namespace facet::tools_panel_nodes
