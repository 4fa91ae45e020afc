#pragma once
// The node names and paths of the chapters screen: its back button and the scroller that holds
// every chapter.

#include "engine/scene/node_path.h"
#include "ui/hud/hud_nodes.h"

namespace facet::chapters_nodes {

// Node names.
inline constexpr char kChaptersScene[] = "ChaptersScene";
inline constexpr char kBack[] = "Back";
inline constexpr char kChaptersScroller[] = "ChaptersScroller";
inline constexpr char kAllChapters[] = "AllChapters";

// Paths from the root of the scene.
inline constexpr auto kChaptersScenePath =
    engine::JoinPath(hud_nodes::kOverlayPath, kChaptersScene);
inline constexpr auto kBackPath = engine::JoinPath(kChaptersScenePath, kBack);
inline constexpr auto kAllChaptersPath =
    engine::JoinPath(kChaptersScenePath, kChaptersScroller, hud_nodes::kViewport, kAllChapters);

}  // namespace facet::chapters_nodes
