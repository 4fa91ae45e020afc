/*
 * Builds the small overlays and wires each component to the nodes it drives. The system message
 * and the fading overlay are made inactive and registered with the HUD, and their own show methods
 * switch them on. Taps reach the components through button listeners that hold plain pointers to
 * them. The frame-rate line, the reset switch and the save note stay active, since their work is
 * done in Start or Update.
 */
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/ad_play_overlay.h"
#include "ui/overlays/delect_all_data.h"
#include "ui/overlays/fps_display.h"
#include "ui/overlays/overlays_builders.h"
#include "ui/overlays/save_problem_note.h"
#include "ui/overlays/share_button.h"
#include "ui/overlays/system_message.h"

namespace facet::scene {

using engine::Node;
using ui::Place;

void BuildOverlays(BuildContext& ctx) {
    HUD& hud = *ctx.hud;

    Node* message = ui::Rect(ctx.overlayLayer, "SystemMessage", Place::Stretch());
    engine::Image* shade = ui::Blocker(message, "Shade", true);
    auto* system = message->AddComponent<SystemMessage>();
    // The tap goes through OnShadeTap, not straight to Hide, so a tap cannot dismiss a loading or
    // purchase message.
    shade->node()->AddComponent<engine::Button>()->onClick.AddListener(
        [system] { system->OnShadeTap(); });
    engine::Image* box =
        ui::Image(ctx, message, "Popup", Place::At({0.5f, 0.5f}, {0, 0}, {860, 260}), "panel",
                  palette::kPaper);
    system->popup = box->node();
    system->text =
        ui::KeyLabel(ctx, box->node(), "Text", Place::Stretch(), "NO_INTERNET", 46, palette::kInk);
    system->loading =
        ui::Image(ctx, message, "Loading", Place::At({0.5f, 0.5f}, {0, 0}, {140, 140}), "timer");
    // Switched off only after its parts are wired; ShowLoading, ShowMessage and ShowNote each
    // switch the node on themselves.
    message->SetActive(false);
    hud.Register(hud.systemMessage, system);
    // On the layer, which stays active while the message comes and goes.
    ctx.overlayLayer->AddComponent<SaveProblemNote>()->message = system;

    Node* fade = ui::Rect(ctx.overlayLayer, "AdPlayOverlay", Place::Stretch());
    engine::Image* black = ui::Blocker(fade, "", false);
    black->node()->SetName("Fade");
    auto* overlay = fade->AddComponent<AdPlayOverlay>();
    // Set by hand because the image is on the Fade node, while Awake would look on the overlay's
    // own.
    overlay->image = black;
    engine::Button* tap = black->node()->AddComponent<engine::Button>();
    tap->onClick.AddListener([overlay] { overlay->OnTap(); });
    overlay->content = ui::KeyLabel(ctx, fade, hud_nodes::kContent, Place::Stretch(), "LOADING", 48,
                                    palette::kPaper)
                           ->node();
    fade->SetActive(false);
    hud.Register(hud.adPlayingOverlay, overlay);

    engine::Text* fpsText = ui::Label(ctx, ctx.overlayLayer, "FpsDisplay",
                                      Place::At({1.0f, 1.0f}, {-25, -20}, {200, 20}), "", 18,
                                      {0.1f, 0.1f, 0.1f, 1.0f}, engine::TextAnchor::UpperLeft);
    // With the pivot at the label's top-left corner, x = -200 puts its left edge 200 left of the
    // anchor, so the 200-wide box ends exactly at the anchor. This replaces the position given
    // above.
    ui::RectOf(fpsText->node())->SetPivot({0.0f, 1.0f});
    ui::RectOf(fpsText->node())->SetAnchoredPosition({-200, -10});
    fpsText->raycastTarget = false;
    fpsText->node()->AddComponent<FpsDisplay>()->style = fpsText;

    // An empty node of no size that only carries the component; isDelectData is false by default,
    // so Start returns at once.
    ui::Rect(ctx.overlayLayer, "DelectAllData", Place::At({0, 0}, {0, 0}, {0, 0}))
        ->AddComponent<DelectAllData>();

    engine::Button* share =
        ui::Button(ctx, ctx.drawLayer, hud_nodes::kShareButton,
                   Place::At({1.0f, 1.0f}, {-95, -590}, {130, 130}), "share", {});
    auto* shareButton = share->node()->AddComponent<ShareButton>();
    share->onClick.AddListener([shareButton] { shareButton->OnPointerClick(); });
}

}  // namespace facet::scene
