#pragma once
// The money texts every screen prints. `Utils` is a namespace shared with other helpers of the
// game (geometry lives there too); these are its money functions.

#include <string>

namespace facet::Utils {

// The short text for prices, earnings and rewards: "999", "1.6K", "16K", "2.5M", "1.5B", "2MB",
// "3GB", and from a million of the largest unit on a power of ten ("1.2e21"); "infinity" for
// absurd amounts, "" for negative ones, "0" for what is not a finite number.
std::string getMoneyStringShort(double value);

// The coin counter's text: like the short one with two decimals from a million on ("1.23M"),
// and "MB" as its largest unit (then "1.23e18").
std::string getMoneyString(double value);

}  // namespace facet::Utils
