// The named operations that change the player's money (UserProgress::Earn and Spend).

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "progress/money_reason.h"
#include "progress/user_progress.h"

namespace facet {

std::string_view MoneyReasonName(MoneyReason reason) {
    switch (reason) {
        case MoneyReason::Drawing:
            return "drawing";
        case MoneyReason::Sale:
            return "sale";
        case MoneyReason::Offline:
            return "offline";
        case MoneyReason::OfflineDoubled:
            return "offline doubled";
        case MoneyReason::Bonus:
            return "bonus";
        case MoneyReason::BonusForVideo:
            return "bonus for video";
        case MoneyReason::Upgrade:
            return "upgrade";
        case MoneyReason::Cheat:
            return "cheat";
    }
    return "unknown";
}

namespace {

// The amounts a save may hold (the codecs read anything else as 0 or refuse it): finite, not
// below 0. An amount outside them would stay wrong in the record for good.
bool IsAnAmount(double amount) {
    return std::isfinite(amount) && amount >= 0.0;
}

}  // namespace

bool UserProgress::Earn(double amount, MoneyReason reason) {
    if (!IsAnAmount(amount)) {
        engine::Log::Error("money: refused to earn {} ({})", amount, MoneyReasonName(reason));
        return false;
    }
    // Stops at the largest amount instead of turning into an infinity the save cannot hold.
    const double sum = Money + amount;
    Money = std::isfinite(sum) ? sum : std::numeric_limits<double>::max();
    return true;
}

bool UserProgress::Spend(double amount, MoneyReason reason) {
    if (!IsAnAmount(amount)) {
        engine::Log::Error("money: refused to spend {} ({})", amount, MoneyReasonName(reason));
        return false;
    }
    if (Money < amount)
        return false;
    Money -= amount;
    return true;
}

}  // namespace facet
