// The pigment strip of the sell screen: its icons, their order, the percentages drawn for each
// opening and what applying a pigment does to the price and the picture.

#include <algorithm>

#include "catalogue/decorators.h"
#include "drawing/poly_picture.h"
#include "economy/money_text.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "progress/user_progress.h"
#include "selling/sale_rules.h"
#include "selling/sell_picture.h"
#include "ui/common/pigment_icon.h"

namespace facet {
namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 0.15f;

// An icon without a lock image counts as fill 0, which puts it among the first of the locked ones.
float LockFill(const PigmentIcon* icon) {
    return icon->lockIcon ? icon->lockIcon->fillAmount() : 0.0f;
}

}  // namespace

// The template icon itself becomes entry 0 for NoPigment and each clone takes one pigment, so
// entry k + 1 belongs to Pigments[k]: three pigments give four icons. Without a container or a
// template the list stays empty.
void SellPicture::BuildPigmentStrip() {
    pigmentIcons.clear();
    if (!AllPigments)
        return;
    engine::Node* templateNode = AllPigments->Find("Pigment");
    PigmentIcon* first = templateNode ? templateNode->GetComponent<PigmentIcon>() : nullptr;
    if (!first) {
        engine::Log::Error("sell screen: no pigment icon \"Pigment\" under {}",
                           AllPigments->Path());
        return;
    }
    Decorators& decorators = Decorators::Instance();
    pigmentIcons.push_back(first);
    for (size_t k = 0; k < decorators.Pigments.size(); ++k) {
        engine::Node* copy = templateNode->Clone(AllPigments);
        pigmentIcons.push_back(copy->GetComponent<PigmentIcon>());
    }
    // Icons are filled in after the copying is done, so that every clone is taken from the
    // untouched template and not from one already set to NoPigment.
    pigmentIcons[0]->InitWithPigment(&decorators.NoPigment);
    for (size_t k = 0; k < decorators.Pigments.size(); ++k)
        pigmentIcons[k + 1]->InitWithPigment(decorators.Pigments[k].get());
}

// Rearranges the nodes while pigmentIcons keeps its build order. Unlocked icons come first in that
// order, then the locked ones by rising lock fill: 0.25 stands before 0.75. Equal fills may land
// either way, since std::sort is not stable.
void SellPicture::SortPigments() {
    std::vector<PigmentIcon*> unlocked;
    std::vector<PigmentIcon*> locked;
    for (PigmentIcon* icon : pigmentIcons) {
        if (!icon || !icon->pigment())
            continue;
        (icon->pigment()->IsUnlocked() ? unlocked : locked).push_back(icon);
    }
    std::sort(locked.begin(), locked.end(),
              [](const PigmentIcon* a, const PigmentIcon* b) { return LockFill(a) < LockFill(b); });
    int index = 0;
    for (PigmentIcon* icon : unlocked)
        icon->node()->SetSiblingIndex(index++);
    for (PigmentIcon* icon : locked)
        icon->node()->SetSiblingIndex(index++);
}

// Each call draws afresh and overwrites the old percentages; a price already computed does not
// follow until ApplyPigment runs again.
void SellPicture::ChoosePigmentsPowers() {
    Decorators& decorators = Decorators::Instance();
    pigmentsPowers[decorators.NoPigment.Name] = 0.0f;
    for (const auto& pigment : decorators.Pigments)
        pigmentsPowers[pigment->Name] =
            engine::Random::Global().Range(pigment->PowerMin, pigment->PowerMax);
}

void SellPicture::PulsePrice() {
    if (!SellPrice)
        return;
    engine::Node* label = SellPrice->node();
    engine::Tweener& tweens = engine::Tweener::Of(world());
    auto setScale = [label](float s) { label->SetLocalScale({s, s, s}); };
    tweens.Float(
        1.0f, kPulseScale, kPulseSeconds,
        [this, setScale](float s) {
            setScale(s);
            // The way back is started by the setter itself when the peak value arrives: 0.15 s up
            // to 1.3, then 0.15 s down to 1.
            if (s >= kPulseScale)
                engine::Tweener::Of(world()).Float(kPulseScale, 1.0f, kPulseSeconds, setScale, {},
                                                   this);
        },
        {}, this);
}

void SellPicture::ApplyPigment(PigmentDecorator* pigment) {
    // A pigment still missing pieces is shown in the strip to be collected, not used: applying
    // it would make the pieces and the crystal price pointless.
    if (!pigment || !pigment->IsUnlocked())
        return;
    // DoSellPicture reads this later to decide whether the sale counts as a use of a pigment.
    _usedPigment = pigment;
    if (TutorialHand)
        TutorialHand->SetActive(false);
    UserProgress::Instance().UsePigmentTutorialShown(true);
    if (AllButtons)
        AllButtons->node()->SetAsLastSibling();

    // A pigment whose percentage was never drawn (the strip was not shown) adds nothing.
    const auto power = pigmentsPowers.find(pigment->Name);
    // The sum starts from _startPrice, not from _currentPrice, so trying one pigment after another
    // replaces the bonus instead of stacking it.
    _currentPrice =
        SaleRules::PigmentPrice(_startPrice, power == pigmentsPowers.end() ? 0.0f : power->second);
    SetPriceText();
    PulsePrice();
    if (PolyPicture* picture = CurrentPicture())
        ApplyPigmentMaterials(*pigment, *picture);
}

// Materials are matched by name to the pigment; with no match the picture keeps the material it
// has.
void SellPicture::ApplyPigmentMaterials(const PigmentDecorator& pigment, PolyPicture& picture) {
    const float hue = picture.MostPopularHue;
    for (const engine::MaterialPtr& material : PigmentMaterials) {
        if (!material || material->name() != pigment.Name)
            continue;
        picture.SetNewMaterialToAllTriangles(material);
        if (material->HasProperty("_IsWhite"))
            material->SetInt("_IsWhite", hue < 0.0f ? 1 : 0);
        // A negative hue means there is no popular hue to shift from, so the colour then comes
        // from _TargetColor instead of a hue shift.
        if (material->HasProperty("_TargetHue")) {
            if (hue >= 0.0f) {
                // Scaled to 360 for the log alone, 0.5 showing as 180; HueShift below gets the
                // unscaled value.
                const float target = material->GetFloat("_TargetHue") * 360.0f;
                engine::Log::Info("taget = {0}, popular = {1}", target, hue);
                material->SetColor("_Color", engine::Color::White());
                material->SetFloat("_HueShift",
                                   SaleRules::HueShift(material->GetFloat("_TargetHue"), hue));
            } else {
                material->SetColor("_Color", material->GetColor("_TargetColor"));
            }
        }
    }
}

}  // namespace facet
