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
inline constexpr char kChapterHeader[] = "Chapter_Header";  // the template; copies get "_<n>"
inline constexpr char kChapterLevels[] = "Chapter_Levels";  // the template; copies get "_<n>"
inline constexpr char kHand[] = "Hand";                     // in the first grid's cells

// Paths from the chapters screen's own node, and from a chapter's grid of cells.
inline constexpr auto kAllChaptersUnderScreen =
    engine::JoinPath(kChaptersScroller, hud_nodes::kViewport, kAllChapters);
inline constexpr auto kCellsUnderGrid = engine::JoinPath(hud_nodes::kViewport, hud_nodes::kBody);

// Paths from the root of the scene.
inline constexpr auto kChaptersScenePath =
    engine::JoinPath(hud_nodes::kOverlayPath, kChaptersScene);
inline constexpr auto kBackPath = engine::JoinPath(kChaptersScenePath, kBack);
inline constexpr auto kAllChaptersPath =
    engine::JoinPath(kChaptersScenePath, kChaptersScroller, hud_nodes::kViewport, kAllChapters);

}  // namespace facet::chapters_nodes
