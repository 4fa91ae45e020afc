/*
 * Builds the popup that shows offline earnings as a node tree under the popups layer and ties it
 * to an AwayPopup component on its root. The root carries a shade and a Content card; the card
 * holds the title, the earnings line and two buttons, and BuildCrossPromotion hangs the promotion
 * widget above it. The component is created before those widgets so that the button listeners can
 * bind to it and its fields can be filled along the way. Registration with the HUD follows, and
 * switching the root off comes last, so the popup starts hidden.
 */
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "host/promote_qv_manager.h"
#include "selling/away_popup.h"
#include "selling/popup_nodes.h"
#include "selling/selling_builders.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/promote_qv_elements.h"

namespace facet::scene {

using ui::Place;
namespace keys = facet::ui::text_keys;

namespace {

// The cross-promotion widget in the popup's reserved place: hidden (its "Content" inactive)
// until the host hands it a promotion, then the icon and text with their four animators. It
// rides just above the card, clear of the card's own texts and of the start page's "Tap to
// play" lower down, and grows in with the card.
void BuildCrossPromotion(BuildContext& ctx, engine::Node* popupContent) {
    // The offset counts from the card's top edge: with its centre 125 above it and a height of
    // 170, the place spans 40 to 210 above the card.
    engine::Image* place =
        ui::Image(ctx, popupContent, selling_popup_nodes::kCrossPromoPlaceholder,
                  Place::At({0.5f, 1.0f}, {0, 125}, {760, 170}), "", {1, 1, 1, 0});
    // The placeholder is fully transparent, so it must not take taps on what looks like empty
    // space.
    place->raycastTarget = false;
    engine::Node* root = ui::Rect(place->node(), selling_popup_nodes::kPromoteQV, Place::Stretch());
    // The manager component goes on the parent of this node. Switching this node off therefore
    // hides the backing, border, icon and text together while the component's own node stays
    // active.
    engine::Node* shown = ui::Rect(root, hud_nodes::kContent, Place::Stretch());
    auto* widget = root->AddComponent<PromoteQVManager>();
    engine::Image* back = ui::Image(ctx, shown, selling_popup_nodes::kPromoteBack, Place::Stretch(),
                                    "panel", palette::kCard);
    engine::Image* border = ui::Image(ctx, shown, "Border", Place::Stretch(), "", {1, 1, 1, 0});
    engine::Image* icon =
        ui::Image(ctx, shown, "Icon", Place::At({0.0f, 0.5f}, {90, 0}, {140, 140}), "");
    engine::Text* text =
        ui::Label(ctx, shown, selling_popup_nodes::kPromoteText,
                  Place::At({0.5f, 0.5f}, {80, 0}, {540, 150}), "", 40, palette::kInk);
    // Each graphic gets an animator on its own node, so the four can be played independently. No
    // states are added here.
    widget->BackModelsAnimation = back->node()->AddComponent<engine::Animator>();
    widget->BorderModelsAnimation = border->node()->AddComponent<engine::Animator>();
    widget->IconModelsAnimation = icon->node()->AddComponent<engine::Animator>();
    widget->ContentModelsAnimation = text->node()->AddComponent<engine::Animator>();
    // Connect comes after the four animator fields are filled, so it is handed a fully wired
    // widget.
    root->AddComponent<PromoteQVElements>()->Connect(*widget, *icon, *text);
    shown->SetActive(false);
}

}  // namespace

void BuildAwayPopup(BuildContext& ctx) {
    engine::Node* root =
        ui::Rect(ctx.popupsLayer, selling_popup_nodes::kAwayPopup, Place::Stretch());
    ui::Blocker(root, "Shade", true);
    engine::Node* content =
        ui::Rect(root, hud_nodes::kContent, Place::At({0.5f, 0.5f}, {0, 40}, {860, 900}));
    ui::Image(ctx, content, selling_popup_nodes::kPlate, Place::Stretch(), "panel", palette::kCard);
    auto* popup = root->AddComponent<AwayPopup>();
    ui::AddPopupAnimator(root);

    ui::KeyLabel(ctx, content, "Title", Place::At({0.5f, 1.0f}, {0, -100}, {800, 110}),
                 keys::kWelcomeBack, 72, palette::kInk);
    ui::Image(ctx, content, "Coins", Place::At({0.5f, 0.5f}, {0, 195}, {180, 180}), "coins");
    engine::LocalizedLabel* earnings =
        ui::KeyLabel(ctx, content, "Earnings", Place::At({0.5f, 0.5f}, {0, 5}, {800, 200}),
                     keys::kOfflineEarnings, 46, palette::kInk);
    // The earnings text has a parameter, which starts out empty here so that the label has a value
    // for it from the beginning.
    earnings->SetParameter("earnings", "");
    popup->earnings = earnings->GetComponent<engine::Text>();
    ui::FitOnOneLine(popup->earnings);

    // Both buttons are placed from the card's bottom edge: this one covers 200 to 350 and the
    // collect button 45 to 175, which leaves a gap of 25.
    engine::Button* doubleIt =
        ui::Button(ctx, content, selling_popup_nodes::kDoubleIt,
                   Place::At({0.5f, 0.0f}, {0, 275}, {560, 150}), "button_orange", {});
    doubleIt->onClick.AddListener(popup, &AwayPopup::OnDoubleItClick);
    ui::Image(ctx, doubleIt->node(), "Video", Place::At({0.0f, 0.5f}, {80, 0}, {90, 90}), "video");
    // The label is shifted 40 to the right of the button's centre to make room for the video
    // picture at the left.
    ui::KeyLabel(ctx, doubleIt->node(), "Text", Place::At({0.5f, 0.5f}, {40, 0}, {420, 140}),
                 keys::kDoubleIt, 54, palette::kPaper);
    popup->doubleItButton = doubleIt;

    engine::Button* collect =
        ui::Button(ctx, content, selling_popup_nodes::kCollect,
                   Place::At({0.5f, 0.0f}, {0, 110}, {460, 130}), "button_green", {});
    collect->onClick.AddListener(popup, &AwayPopup::OnCollectClick);
    ui::KeyLabel(ctx, collect->node(), "Text", Place::Stretch(), keys::kCollect, 50,
                 palette::kPaper);
    popup->collectButton = collect;

    BuildCrossPromotion(ctx, content);

    ctx.hud->Register(ctx.hud->awayPopup, popup);
    popup->InstallSeams();
    root->SetActive(false);
}

}  // namespace facet::scene
