#pragma once
// Opens one panel of the running scene as a player would, for screenshots of the panels
// (`facet --offscreen --show shop --screenshot shop.png`).

#include <string_view>

namespace facet::scene {

// Names: "tools", "pigments", "chapters", "shop", "settings", "bonus". False for any other.
bool ShowPanel(std::string_view name);
bool IsPanelName(std::string_view name);

}  // namespace facet::scene
