/*
 * Builds two separate trees: the bonus button on the draw layer, with a Bonus component, and the
 * bonus popup on the popups layer, with a BonusPopup component. Taps reach the components through
 * listeners that capture them by raw pointer, which works because each component sits on the
 * button's own node or on the popup root above its buttons. Both trees are switched off at the end
 * of their part, and both components are registered with the HUD, which is how other code finds
 * them. ctx.hud is dereferenced at the start, so the HUD must exist before this runs.
 */
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "selling/bonus.h"
#include "selling/bonus_popup.h"
#include "selling/popup_nodes.h"
#include "selling/selling_builders.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene {

using engine::Node;
using ui::Place;

void BuildBonus(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    // The button, with its ring that empties while it stays up, in the left column under the
    // shop's button: held to the top edge like the column, so that a screen shorter than a tall
    // phone's does not slide it over the shop.
    engine::Button* button = ui::Button(ctx, ctx.drawLayer, hud_nodes::kBonusButton,
                                        Place::At({0.0f, 1.0f}, {130, -760}, {170, 170}), "", {});
    // The button's own image is made invisible but kept as its graphic; what the player sees are
    // the child images added below.
    button->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* bonus = button->node()->AddComponent<Bonus>();
    button->onClick.AddListener([bonus] { bonus->OnClick(); });
    ui::Image(ctx, button->node(), "Track", Place::Stretch(), "panel", {1, 1, 1, 0.5f});
    // Progress has the full 170 size of the button and the face is 130, so a rim 20 wide stays
    // visible around the face. The radial fill shows there as a ring.
    bonus->progress = ui::Image(ctx, button->node(), "Progress", Place::Stretch(), "panel",
                                {0.98f, 0.62f, 0.22f, 1});
    bonus->progress->SetType(engine::Image::Type::Filled);
    bonus->progress->SetFillMethod(engine::FillMethod::Radial360);
    ui::Image(ctx, button->node(), "Face", Place::At({0.5f, 0.5f}, {0, 0}, {130, 130}),
              "panel_dark");
    ui::Image(ctx, button->node(), "Coins", Place::At({0.5f, 0.5f}, {0, 0}, {100, 100}), "coins");
    bonus->InstallSeams();
    button->node()->SetActive(false);
    hud.Register(hud.bonus, bonus);

    // The popup.
    Node* root = ui::Rect(ctx.popupsLayer, selling_popup_nodes::kBonusPanel, Place::Stretch());
    // The shade itself becomes a button, so a tap beside the card arrives at OnTapOutsidePopup.
    engine::Button* outside =
        ui::Blocker(root, "Shade", true)->node()->AddComponent<engine::Button>();
    auto* popup = root->AddComponent<BonusPopup>();
    outside->onClick.AddListener([popup] { popup->OnTapOutsidePopup(); });
    engine::Image* content =
        ui::Image(ctx, root, hud_nodes::kContent, Place::At({0.5f, 0.5f}, {0, 0}, {860, 760}),
                  "panel", palette::kPaper);
    // The card has to catch taps itself; otherwise a tap on its empty parts would fall through to
    // the shade and count as a tap outside.
    content->raycastTarget = true;
    ui::KeyLabel(ctx, content->node(), "Title", Place::At({0.5f, 1.0f}, {0, -80}, {700, 90}),
                 "BONUS", 60, palette::kInk);
    popup->message =
        ui::Label(ctx, content->node(), "Message", Place::At({0.5f, 1.0f}, {0, -240}, {760, 180}),
                  "", 44, palette::kInk);
    ui::Image(ctx, content->node(), "Coin", Place::At({0.5f, 0.5f}, {-230, -40}, {100, 100}),
              "coins");
    popup->earnings =
        ui::Label(ctx, content->node(), "Earnings", Place::At({0.5f, 0.5f}, {40, -40}, {500, 100}),
                  "", 60, {0.26f, 0.55f, 0.42f, 1.0f});
    ui::FitOnOneLine(popup->earnings);
    // Collect and collectForAd have the same place and size, so they cover each other exactly and
    // just one of them should be active at a time.
    popup->collect = ui::Button(ctx, content->node(), selling_popup_nodes::kCollect,
                                Place::At({0.5f, 0.0f}, {0, 120}, {420, 130}), "button_green",
                                [popup] { popup->OnCollectClick(); });
    ui::KeyLabel(ctx, popup->collect->node(), "Caption", Place::Stretch(), "COLLECT", 48,
                 palette::kPaper);
    popup->collectForAd = ui::Button(ctx, content->node(), selling_popup_nodes::kCollectForAd,
                                     Place::At({0.5f, 0.0f}, {0, 120}, {420, 130}), "button_orange",
                                     [popup] { popup->OnCollectForAdClick(); });
    // The text keys in this popup are written as literals, not taken from a shared list, so a
    // renamed key has to be changed here too.
    ui::KeyLabel(ctx, popup->collectForAd->node(), "Caption", Place::Stretch(), "WATCH_VIDEO", 40,
                 palette::kPaper);
    ui::AddPopupAnimator(root);
    root->SetActive(false);
    hud.Register(hud.bonusPopup, popup);
}

}  // namespace facet::scene
