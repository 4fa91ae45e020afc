/*
 * Builds the end-of-game card as a switched-off node tree on the overlay layer, wires its label,
 * content and animator into a GameCompletedCard, and registers that with the HUD. Nothing is shown
 * here: the card's ShowOnce switches the root on later, and the button leads to its OnClose. The
 * play clock is set up apart from the card, since it has to count long before the card appears.
 */
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/popups/game_completed_card.h"
#include "ui/popups/play_clock.h"
#include "ui/popups/popup_nodes.h"
#include "ui/popups/popups_builders.h"

namespace facet::scene {

using ui::Place;
namespace keys = facet::ui::text_keys;

// The end-of-game card, in front of the chapters screen it opens over, and the clock that
// counts the time played for it.
void BuildGameCompleted(BuildContext& ctx) {
    // On the canvas and not on the card's root, which is switched off below and is on only from
    // ShowOnce until the card closes.
    ctx.canvas->AddComponent<PlayClock>();

    engine::Node* root = ui::Rect(ctx.overlayLayer, popup_nodes::kGameCompleted, Place::Stretch());
    ui::Blocker(root, popup_nodes::kShade, true);
    auto* card = root->AddComponent<GameCompletedCard>();
    engine::Node* content =
        ui::Image(ctx, root, hud_nodes::kContent, Place::At({0.5f, 0.5f}, {0, 40}, {900, 860}),
                  "panel", palette::kCard)
            ->node();
    card->content = content;
    ui::Image(ctx, content, "Sparkle", Place::At({0.5f, 1.0f}, {0, -130}, {170, 170}), "sparkle");
    ui::KeyLabel(ctx, content, "Title", Place::At({0.5f, 1.0f}, {0, -290}, {800, 110}),
                 keys::kGameCompleted, 58, palette::kInk);
    card->stats = ui::KeyLabel(ctx, content, "Stats", Place::At({0.5f, 0.5f}, {0, -10}, {800, 150}),
                               keys::kGameCompletedStats, 44, palette::kInk);
    // Zeros until ShowOnce puts in the real numbers. The three names must stay the same as the
    // ones it sets.
    card->stats->SetParameter("sold", "0");
    card->stats->SetParameter("hours", "0");
    card->stats->SetParameter("minutes", "0");
    ui::KeyLabel(ctx, content, "Replay", Place::At({0.5f, 0.0f}, {0, 270}, {800, 100}),
                 keys::kGameCompletedReplay, 40, palette::kInk);
    engine::Node* ok = ui::Button(ctx, content, popup_nodes::kCloseButton,
                                  Place::At({0.5f, 0.0f}, {0, 120}, {420, 150}), "button_green",
                                  [card] { card->OnClose(); })
                           ->node();
    ui::KeyLabel(ctx, ok, popup_nodes::kText, Place::Stretch(), keys::kThanks, 50, palette::kPaper);
    card->animator = ui::AddPopupAnimator(root);
    // Last, once the whole tree is built and wired.
    root->SetActive(false);
    ctx.hud->Register(ctx.hud->gameCompleted, card);
}

}  // namespace facet::scene
