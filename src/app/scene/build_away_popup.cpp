/*
 * Builds the popup for offline earnings: a shade over the whole layer and a centred card with a
 * title, the earnings text and two buttons. The AwayPopup component on the root receives the text
 * and the buttons, and their clicks go to its handlers. The context must already hold the popups
 * layer and the HUD. The popup starts hidden.
 */
#include "app/scene/build_context.h"
#include "app/scene/panel_builders.h"
#include "app/scene/ui_kit.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "selling/away_popup.h"
#include "ui/hud.h"
#include "ui/text_keys.h"

namespace facet::scene {

using ui::Place;
namespace keys = facet::ui::text_keys;

void BuildAwayPopup(BuildContext& ctx) {
    engine::Node* root = ui::Rect(ctx.popupsLayer, "AwayPopup", Place::Stretch());
    // Made before the content, so the card and its buttons lie above the shade and still get their
    // taps.
    ui::Blocker(root, "Shade", true);
    engine::Node* content = ui::Rect(root, "Content", Place::At({0.5f, 0.5f}, {0, 40}, {860, 900}));
    ui::Image(ctx, content, "Plate", Place::Stretch(), "panel", palette::kBar);
    auto* popup = root->AddComponent<AwayPopup>();
    ui::AddPopupAnimator(root);

    ui::KeyLabel(ctx, content, "Title", Place::At({0.5f, 1.0f}, {0, -100}, {800, 110}),
                 keys::kWelcomeBack, 72, palette::kInk);
    ui::Image(ctx, content, "Coins", Place::At({0.5f, 0.5f}, {0, 195}, {180, 180}), "coins");
    engine::LocalizedLabel* earnings =
        ui::KeyLabel(ctx, content, "Earnings", Place::At({0.5f, 0.5f}, {0, 5}, {800, 200}),
                     keys::kOfflineEarnings, 46, palette::kInk);
    earnings->SetParameter("earnings", "");
    // The popup is given the Text on the label's node, not the LocalizedLabel that fills it.
    popup->earnings = earnings->GetComponent<engine::Text>();

    engine::Button* doubleIt =
        ui::Button(ctx, content, "DoubleIt", Place::At({0.5f, 0.0f}, {0, 275}, {560, 150}),
                   "button_orange", {});
    doubleIt->onClick.AddListener(popup, &AwayPopup::OnDoubleItClick);
    ui::Image(ctx, doubleIt->node(), "Video", Place::At({0.0f, 0.5f}, {80, 0}, {90, 90}), "video");
    // The caption is a child of its own, moved 40 to the right to make room for the video icon at
    // the left edge.
    ui::KeyLabel(ctx, doubleIt->node(), "Text", Place::At({0.5f, 0.5f}, {40, 0}, {420, 140}),
                 keys::kDoubleIt, 54, palette::kPaper);
    popup->doubleItButton = doubleIt;

    engine::Button* collect = ui::Button(
        ctx, content, "Collect", Place::At({0.5f, 0.0f}, {0, 110}, {460, 130}), "button_green", {});
    collect->onClick.AddListener(popup, &AwayPopup::OnCollectClick);
    ui::KeyLabel(ctx, collect->node(), "Text", Place::Stretch(), keys::kCollect, 50,
                 palette::kPaper);
    popup->collectButton = collect;

    ctx.hud->Register(ctx.hud->awayPopup, popup);
    // Comes after the fields are set and the HUD knows the popup, so what it connects finds a
    // finished one.
    popup->InstallSeams();
    root->SetActive(false);
}

}  // namespace facet::scene
