#pragma once
// Reads an amount the way the interface shows it ("950", "1.2K", "35M", "4.1B"), as a player
// reading a price off a button would. Unset for anything else ("MAX", empty, garbage).

#include <optional>
#include <string_view>

namespace facet::app {

std::optional<double> ReadShownMoney(std::string_view text);

}  // namespace facet::app
