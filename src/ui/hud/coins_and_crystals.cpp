#include "ui/hud/coins_and_crystals.h"

#include <string>

#include "economy/money_text.h"
#include "engine/ui/text.h"
#include "progress/user_progress.h"

namespace facet {

void CoinsAndCrystals::Update() {
    const UserProgress& progress = UserProgress::Instance();
    // Text::SetText only rebuilds its mesh when the text differs.
    if (coinsCount)
        coinsCount->SetText(Utils::getMoneyString(progress.Money));
    if (crystalsCount)
        crystalsCount->SetText(std::to_string(progress.CrystalsCount()));
}

}  // namespace facet
