/*
 * Shows one pigment's state and handles the taps on it. InitWithPigment is the single place that
 * turns the pigment's pieces, its price and the player's crystals into what is seen; enabling the
 * icon and buying the pigment both go back through it. The widgets are checked for null before
 * use, so the same component serves layouts with and without a caption or price plate. The pigment
 * is held by plain pointer and must outlive the icon.
 */
#include "ui/common/pigment_icon.h"

#include <string>

#include "catalogue/decorators.h"
#include "catalogue/pigment_decorator.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "progress/user_progress.h"
#include "ui/common/ui_sprites.h"
#include "ui/hud/hud.h"
#include "ui/shop/shop_panel.h"
#include "ui/tools/pigments_tab.h"
#include "ui/tools/tools_panel.h"

namespace facet {
namespace {

constexpr engine::Color kPriceGrey{0.54f, 0.54f, 0.54f, 1.0f};
constexpr engine::Color kPlateGrey{0.67f, 0.67f, 0.67f, 1.0f};
constexpr engine::Color kPlateDark{0.26f, 0.23f, 0.27f, 1.0f};

void SetActive(engine::Component* c, bool active) {
    if (c)
        c->node()->SetActive(active);
}

}  // namespace

// An icon enabled before it was given a pigment keeps its built look until InitWithPigment is
// called.
void PigmentIcon::OnEnable() {
    if (_pigment)
        InitWithPigment(_pigment);
}

// Safe to call repeatedly, as each call rewrites the widgets from current values. A null pigment
// is ignored and the former one stays.
void PigmentIcon::InitWithPigment(PigmentDecorator* pigment) {
    if (!pigment)
        return;
    node()->SetName(pigment->Name);
    _pigment = pigment;
    const int32_t price = pigment->DiamondPrice;
    const int32_t crystals = UserProgress::Instance().CrystalsCount();
    // Decides the whole look: while pieces are missing the icon shows the piece count, the price
    // plate and the lock; afterwards it shows the title and hides the other two.
    const bool missingPieces = pigment->CurrentPieces < pigment->Pieces;

    if (info) {
        if (missingPieces) {
            info->SetKey("PIGMENT_PIECES");
            info->SetParameter("n1", std::to_string(pigment->CurrentPieces));
            info->SetParameter("n2", std::to_string(pigment->Pieces));
        } else {
            info->SetKey(pigment->TitleKey);
        }
    }

    if (crystalsPrice) {
        if (crystalsPriceValue)
            crystalsPriceValue->SetText(std::to_string(price));
        // Having exactly the price is enough: 50 crystals against a price of 50 counts as
        // affordable, matching the check made on purchase.
        const bool affordable = crystals >= price;
        if (crystalsPriceValue)
            crystalsPriceValue->SetColor(affordable ? engine::Color::White() : kPriceGrey);
        crystalsPrice->SetColor(affordable ? kPlateDark : kPlateGrey);
        SetActive(crystalIcon, affordable);
        SetActive(crystalIconLocked, !affordable);
        crystalsPrice->node()->SetActive(missingPieces);
    }

    if (lockIcon) {
        // The no-pigment entry has no pieces: 0 ÷ 0 must not reach the fill amount.
        const float missing = pigment->Pieces > 0
                                  ? 1.0f - static_cast<float>(pigment->CurrentPieces) /
                                               static_cast<float>(pigment->Pieces)
                                  : 0.0f;
        // With 3 of 8 pieces collected the fill is 1 - 0.375 = 0.625, so the lock shrinks as
        // pieces come in.
        lockIcon->SetFillAmount(missing);
        lockIcon->node()->SetActive(missingPieces);
    }

    // Kept last because a missing image leaves the function here, with the caption, price and lock
    // already up to date and the former picture still shown.
    engine::SpritePtr sprite = LoadUiSprite("pigment_icons/" + pigment->Name);
    if (!sprite || !unlockIcon)
        return;
    unlockIcon->SetSprite(sprite);
    // Compared by address, since this entry is one particular object. Zero offsets lay the
    // picture's edges on its anchors.
    if (pigment == &Decorators::Instance().NoPigment) {
        if (auto* rt = unlockIcon->rectTransform()) {
            rt->SetOffsetMin({0.0f, 0.0f});
            rt->SetOffsetMax({0.0f, 0.0f});
        }
    }
}

void PigmentIcon::OnUseInSellScreen() {
    if (_pigment)
        SceneServices::Current().SellPictureApplyPigment(_pigment);
}

// A pigment already unlocked is turned away first, so a second tap cannot charge for it again.
void PigmentIcon::OnUnlockWithCrystals() {
    if (!_pigment || _pigment->IsUnlocked())
        return;
    HUD* hud = HUD::Instance();
    UserProgress& progress = UserProgress::Instance();
    if (progress.CrystalsCount() < _pigment->DiamondPrice) {
        // Not enough crystals: off to the shop instead.
        if (hud && hud->toolsPanel)
            hud->toolsPanel->OnShowOrHide();
        if (hud && hud->shopPanel)
            hud->shopPanel->OnShowOrHide();
        return;
    }
    // Payment and unlocking come before the redraw, because InitWithPigment reads both the crystal
    // count and the pieces.
    progress.AddToCrystalsCount(-_pigment->DiamondPrice);
    _pigment->ForceUnlock();
    InitWithPigment(_pigment);
    // The tab's count is read on opening; a purchase made while it is open changes it now.
    if (hud && hud->toolsPanel && hud->toolsPanel->pigments)
        hud->toolsPanel->pigments->UpdatePigmentsInfo();
    // The callback captures the pigment rather than this icon, which may be gone by the time it
    // runs, and for the same reason it asks for the HUD afresh.
    PigmentDecorator* pigment = _pigment;
    SceneServices::Current().RewardPopupShowPigment(pigment, false, [pigment] {
        HUD* shown = HUD::Instance();
        if (shown && shown->toolsPanel && pigment)
            shown->toolsPanel->ShowPigmentUnlock(*pigment);
    });
}

// Points a cloned icon's widget references at the clone's own widgets instead of the source's. A
// new widget field has to be added here too. The pigment is shared data, not part of the cloned
// nodes, so it is left alone.
void PigmentIcon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(info);
    map.Remap(unlockIcon);
    map.Remap(lockIcon);
    map.Remap(crystalsPrice);
    map.Remap(crystalIcon);
    map.Remap(crystalIconLocked);
    map.Remap(crystalsPriceValue);
}

}  // namespace facet
