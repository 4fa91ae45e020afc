#pragma once
// The node names and paths of the settings panel and the area that closes it.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::settings_panel_nodes {

// Node names.
inline constexpr char kSettingsPanel[] = "SettingsPanel";
inline constexpr char kChapters[] = "Chapters";

// Paths from the root of the scene.
inline constexpr auto kSettingsPanelPath = engine::JoinPath(hud_nodes::kPanelsPath, kSettingsPanel);
inline constexpr auto kBodyPath = engine::JoinPath(kSettingsPanelPath, hud_nodes::kBody);
inline constexpr auto kChaptersPath = engine::JoinPath(kBodyPath, kChapters);
inline constexpr auto kTouchToCloseAreaPath =
    engine::JoinPath(kSettingsPanelPath, hud_nodes::kTouchToCloseArea);

}  // namespace facet::settings_panel_nodes
