/*
 * Builds five overlays on the popups layer: two gesture hints, the upgrade hint, the
 * tutorial-completed popup and the help card. Each is built, switched off and handed over through
 * a HUD field, which is how it can be found and shown later. The gesture hints share one helper,
 * while the popup and the help card each lay a shade first and their card over it. The upgrade
 * hint also carries an UpgradeHint component, which goes on placing its pill and hand after this
 * function is done.
 */
#include "engine/anim/animator.h"
#include "engine/core/quat.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/popups/popup_nodes.h"
#include "ui/popups/popups_builders.h"
#include "ui/popups/upgrade_hint.h"

namespace facet::scene {

using engine::Vec2;
using ui::Place;

namespace {

// A hint over the drawing: a hand and one line on a dark pill. Nothing in it catches the
// pointer, so the tap or swipe it asks for reaches the drawing area beneath.
engine::Node* Hint(BuildContext& ctx, std::string name, std::string_view key, Vec2 handAt,
                   Vec2 bob) {
    // The root fills the layer, so the offsets of the pill and the hand count from the layer's
    // centre; the pill goes 330 units below it.
    engine::Node* root = ui::Rect(ctx.popupsLayer, std::move(name), Place::Stretch());
    engine::Node* pill =
        ui::Image(ctx, root, popup_nodes::kPill, Place::At({0.5f, 0.5f}, {0, -330}, {860, 130}),
                  "panel_dark", palette::kPill)
            ->node();
    ui::KeyLabel(ctx, pill, popup_nodes::kText, Place::Stretch(), key, 48, palette::kPaper);
    engine::Node* hand =
        ui::Image(ctx, root, "Hand", Place::At({0.5f, 0.5f}, handAt, {190, 190}), "hand")->node();
    ui::AddBobAnimator(hand, bob, 1.0f);
    root->SetActive(false);
    return root;
}

}  // namespace

void BuildTutorials(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    // The bob follows the gesture: 40 units along y for a tap, 320 along x for the swipe below,
    // whose hand is placed 160 to the left of centre.
    hud.tapToSpeedupTutorial = Hint(ctx, popup_nodes::kTapToSpeedupTutorial,
                                    facet::ui::text_keys::kTutorialTapToSpeedUp, {0, -80}, {0, 40});
    hud.swipeToRotateTutorial =
        Hint(ctx, popup_nodes::kSwipeToRotateTutorial, facet::ui::text_keys::kTutorialSwipeToRotate,
             {-160, -80}, {320, 0});

    // The upgrade hint is placed by the game controller next to the upgrade it points at.
    engine::Node* upgrade = ui::Rect(ctx.popupsLayer, popup_nodes::kUpgradeTutorial,
                                     Place::At({0.5f, 0.5f}, {0, 0}, {400, 260}));
    // The hand points at the buy button from its right; the hint places it each frame.
    engine::Node* hand =
        ui::Image(ctx, upgrade, "Hand", Place::At({0.5f, 0.5f}, {0, 0}, {170, 170}), "hand")
            ->node();
    // UpgradeHint::PointHandAtButton counts on this quarter turn: it shifts the hand sideways by
    // half its height and up by a sixth of its width, 85 and about 28 units for this 170 by 170
    // sprite. Another angle here needs other offsets there.
    hand->SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    engine::Node* pill =
        ui::Image(ctx, upgrade, popup_nodes::kPill, Place::At({0.5f, 0.5f}, {0, 150}, {640, 100}),
                  "panel_dark", palette::kPill)
            ->node();
    // The node is still active at this point, so OnEnable may run before the fields below are set;
    // it returns at once while text is null.
    auto* hint = upgrade->AddComponent<UpgradeHint>();
    hint->pill = ui::RectOf(pill);
    // The x the pill takes within the hint while there is room. KeepPillOnScreen shifts it near
    // the layer's sides, so that half the pill's width, 320 units, and a margin still fit.
    hint->pillX = 0.0f;
    hint->hand = ui::RectOf(hand);
    // Only the first text: OnEnable sets the key anew, to the "again" line when the picture's
    // IndexInGame is 2 and the Speed level is 1.
    hint->text = ui::KeyLabel(ctx, pill, popup_nodes::kText, Place::Stretch(),
                              facet::ui::text_keys::kTutorialUpgrade, 40, palette::kPaper);
    upgrade->SetActive(false);
    hud.upgradeTutorial = upgrade;

    // The tutorial-completed popup follows the popup pattern.
    engine::Node* done =
        ui::Rect(ctx.popupsLayer, popup_nodes::kTutorialCompleted, Place::Stretch());
    ui::Blocker(done, popup_nodes::kShade, true);
    engine::Node* content =
        ui::Image(ctx, done, hud_nodes::kContent, Place::At({0.5f, 0.5f}, {0, 60}, {860, 620}),
                  "panel", palette::kCard)
            ->node();
    ui::Image(ctx, content, "Sparkle", Place::At({0.5f, 1.0f}, {0, -120}, {170, 170}), "sparkle");
    ui::KeyLabel(ctx, content, "Title", Place::At({0.5f, 0.5f}, {0, 20}, {760, 200}),
                 facet::ui::text_keys::kTutorialCompleted, 52, palette::kInk);
    // The controller is looked up at the tap, not captured now, and the tap does nothing if there
    // is none. Hiding the popup is left to the controller too; the handler does not touch the
    // node.
    engine::Node* ok = ui::Button(ctx, content, popup_nodes::kCloseButton,
                                  Place::At({0.5f, 0.0f}, {0, 110}, {420, 150}), "button_green",
                                  [] {
                                      if (GameController* gc = GameController::Instance())
                                          gc->OnCompleteTutorialClosed();
                                  })
                           ->node();
    ui::KeyLabel(ctx, ok, popup_nodes::kText, Place::Stretch(), facet::ui::text_keys::kThanks, 50,
                 palette::kPaper);
    // This field takes what AddPopupAnimator returns, where the other four overlays hand over
    // their root node.
    hud.tutorialCompleted = ui::AddPopupAnimator(done);
    done->SetActive(false);

    // The help overlay: a tap anywhere closes it.
    engine::Node* help = ui::Rect(ctx.popupsLayer, popup_nodes::kHelp, Place::Stretch());
    auto* shade = ui::Blocker(help, popup_nodes::kShade, true);
    // hud refers to *ctx.hud, so the capture reaches the HUD object itself and not a local of this
    // function; the HUD must live as long as the button.
    shade->node()->AddComponent<engine::Button>()->onClick.AddListener(
        [&hud] { hud.OnHelpPanelClick(); });
    engine::Node* card =
        ui::Image(ctx, help, hud_nodes::kContent, Place::At({0.5f, 0.5f}, {0, 0}, {900, 520}),
                  "panel", palette::kCard)
            ->node();
    ui::KeyLabel(ctx, card, "Title", Place::At({0.5f, 1.0f}, {0, -100}, {800, 100}),
                 facet::ui::text_keys::kHelpTitle, 60, palette::kInk);
    // The text's own lines: as large as they fit on the card without wrapping again.
    engine::Text* text =
        ui::KeyLabel(ctx, card, popup_nodes::kText, Place::At({0.5f, 0.5f}, {0, -50}, {800, 220}),
                     facet::ui::text_keys::kHelpText, 42, palette::kInk)
            ->GetComponent<engine::Text>();
    // With wrapping off, only the text's own breaks make lines. Best fit then looks for a size
    // from 42 down to 26, so a long translation shrinks before it can run past the 800 by 220 box.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(42);
    text->SetResizeTextMinSize(26);
    help->SetActive(false);
    hud.help = help;
}

}  // namespace facet::scene
