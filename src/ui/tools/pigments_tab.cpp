#include "ui/tools/pigments_tab.h"

#include <fmt/format.h>

#include "catalogue/decorators.h"
#include "catalogue/pigment_decorator.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "ui/common/pigment_icon.h"
#include "ui/common/ui_calls.h"

namespace facet {

void PigmentsTab::Start() {
    built_ = true;
    UpdatePigmentsInfo();
    engine::Node* first = PigmentsGrid != nullptr ? PigmentsGrid->Find("Pigment") : nullptr;
    if (first == nullptr)
        return;
    Decorators& decorators = Decorators::Instance();
    for (size_t i = 0; i < decorators.Pigments.size(); ++i) {
        engine::Node* iconNode = i == 0 ? first : first->Clone(PigmentsGrid);
        if (auto* icon = iconNode->GetComponent<PigmentIcon>())
            icon->InitWithPigment(decorators.Pigments[i].get());
    }
}

void PigmentsTab::OnEnable() {
    ui_calls::SetActive(UnlockedPigmentEffect, false);
    if (built_)
        UpdatePigmentsInfo();
}

void PigmentsTab::UpdatePigmentsInfo() {
    Decorators& decorators = Decorators::Instance();
    int unlocked = 0;
    for (const auto& pigment : decorators.Pigments)
        if (pigment->IsUnlocked())
            ++unlocked;
    totalUnlockedPigmentsCount = unlocked;
    if (pigmentsCount != nullptr)
        pigmentsCount->SetText(fmt::format("{0} / {1}", unlocked, decorators.Pigments.size()));
}

void PigmentsTab::ShowPigmentUnlock(PigmentDecorator* pigment) {
    if (pigment != nullptr)
        ShowPigmentUnlock(*pigment, kUnlockRetries);
}

void PigmentsTab::ShowPigmentUnlock(PigmentDecorator& pigment, int retriesLeft) {
    if (totalUnlockedPigmentsCount == 0 && retriesLeft > 0) {
        // A tab shown for the first time this very frame has not been built and counted yet:
        // look again at the end of the frame, and of the next ones until it has. The limit
        // only matters when nothing is unlocked at all, which would otherwise ask for ever.
        engine::ComponentRef<PigmentsTab> self(this);
        PigmentDecorator* wanted = &pigment;
        SceneServices::WaitAndCall(0.0f, [self, wanted, retriesLeft] {
            if (PigmentsTab* tab = self.get())
                tab->ShowPigmentUnlock(*wanted, retriesLeft - 1);
        });
    }
    if (PigmentsGrid == nullptr)
        return;
    auto* icon = PigmentsGrid->FindDeepChildOfType<PigmentIcon>(pigment.Name);
    if (icon == nullptr || UnlockedPigmentEffect == nullptr)
        return;
    UnlockedPigmentEffect->SetActive(true);
    UnlockedPigmentEffect->SetPosition(icon->node()->position());
}

void PigmentsTab::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pigmentsCount);
    map.Remap(PigmentsGrid);
    map.Remap(UnlockedPigmentEffect);
}

}  // namespace facet
