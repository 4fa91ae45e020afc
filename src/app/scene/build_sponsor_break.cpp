/*
 * Builds the sponsor break on a canvas of its own instead of in a layer of the game's canvas. The
 * view sits on that canvas, while the shade and the card, with its countdown and close button,
 * hang under one content node. The view receives the content, the card and the countdown, which it
 * needs to work on them later.
 */
#include "app/scene/builders.h"
#include "app/scene/game_scene.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/overlays/sponsor_break_nodes.h"
#include "ui/overlays/sponsor_break_overlay_view.h"

namespace facet::scene {

using ui::Place;
namespace keys = facet::ui::text_keys;
namespace nodes = facet::sponsor_break_nodes;

void BuildSponsorBreak(BuildContext& ctx) {
    engine::Node* canvas =
        engine::CreateCanvasNode(*ctx.world, kSponsorBreakCanvasName, {1080, 1920}, 1.0f);
    // This canvas is not a child of the game's, so its place above the rest comes from this number
    // and not from the order of building.
    canvas->GetComponent<engine::Canvas>()->sortingOrder = kSponsorBreakSortingOrder;
    auto* view = canvas->AddComponent<SponsorBreakOverlayView>();

    // The dim catches every tap so nothing under the break reacts; only the close button does.
    engine::Node* content = ui::Rect(canvas, nodes::kContent, Place::Stretch());
    ui::Blocker(content, "Shade", true);
    engine::Node* card =
        ui::Rect(content, nodes::kCard, Place::At({0.5f, 0.5f}, {0, 0}, {860, 620}));
    ui::Image(ctx, card, "Plate", Place::Stretch(), "panel", palette::kPaper);
    ui::KeyLabel(ctx, card, "Title", Place::At({0.5f, 1.0f}, {0, -110}, {800, 120}),
                 keys::kSponsorBreakTitle, 50, palette::kInk);
    engine::LocalizedLabel* countdown =
        ui::KeyLabel(ctx, card, nodes::kCountdown, Place::At({0.5f, 0.5f}, {0, 20}, {800, 120}),
                     keys::kSponsorBreakCountdown, 60, palette::kInk);
    countdown->SetParameter("n", "");
    engine::Button* close =
        ui::Button(ctx, card, nodes::kClose, Place::At({0.5f, 0.0f}, {0, 120}, {520, 130}),
                   "button_orange", {});
    // The view gets no pointer to the button; this listener is the link between them.
    close->onClick.AddListener(view, &SponsorBreakOverlayView::OnClose);
    ui::KeyLabel(ctx, close->node(), "Text", Place::Stretch(), keys::kSponsorBreakClose, 46,
                 palette::kPaper);

    view->content = content;
    view->card = card;
    view->countdown = countdown;
    // Only the content is switched off. The canvas and its view stay active, and
    // SponsorBreakOverlayOf looks the canvas up by name to reach the view.
    content->SetActive(false);
}

}  // namespace facet::scene
