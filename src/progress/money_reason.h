#pragma once
// Why the player's money changed. Every change goes through UserProgress::Earn or Spend with one
// of these, so that each way money enters or leaves the game can be found in the code and, by the
// economy tools, counted or logged; reading the amount stays a plain read of the field.

#include <string_view>

namespace facet {

enum class MoneyReason {
    Drawing,         // earned every frame a picture is being drawn
    Sale,            // the price of a sold picture
    Offline,         // collected from the away popup
    OfflineDoubled,  // the away popup's amount doubled for a reward video
    Bonus,           // collected from the bonus popup
    BonusForVideo,   // the bonus popup's amount paid for a reward video
    Upgrade,         // spent on a level of an upgrade
    Cheat,           // handed out by developer options and test setups
};

// A short stable name for logs: "drawing", "sale", "offline", ...
std::string_view MoneyReasonName(MoneyReason reason);

}  // namespace facet
