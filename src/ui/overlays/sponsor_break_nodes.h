#pragma once
// The node names and paths of the sponsor break: its own canvas above the HUD's, the dim that
// takes every tap, and the card with the countdown and the close button.

#include "engine/scene/node_path.h"

namespace facet::sponsor_break_nodes {

// Node names.
inline constexpr char kSponsorBreak[] = "SponsorBreak";  // the canvas, a root of the scene
inline constexpr char kContent[] = "Content";
inline constexpr char kCard[] = "Card";
inline constexpr char kCountdown[] = "Countdown";
inline constexpr char kClose[] = "Close";

// Paths from the root of the scene.
inline constexpr auto kContentPath = engine::JoinPath(kSponsorBreak, kContent);
inline constexpr auto kCountdownPath = engine::JoinPath(kContentPath, kCard, kCountdown);
inline constexpr auto kClosePath = engine::JoinPath(kContentPath, kCard, kClose);

}  // namespace facet::sponsor_break_nodes
