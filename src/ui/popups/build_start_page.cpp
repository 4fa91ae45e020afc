#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/popups/popup_nodes.h"
#include "ui/popups/popups_builders.h"
#include "ui/popups/start_page.h"

namespace facet::scene {

using ui::Place;

void BuildStartPage(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    // Under every popup: a returning player's offline earnings and a chapter's rewards show over
    // the page, not behind its plate and button.
    engine::Node* root = ui::Rect(ctx.popupsLayer, popup_nodes::kStartPage, Place::Stretch());
    root->SetAsFirstSibling();
    auto* page = root->AddComponent<StartPage>();
    root->AddComponent<engine::CanvasGroup>();  // lets taps through to the away popup
    // The whole page is the start button; the finished picture shows through it.
    engine::Image* area = ui::Blocker(root, popup_nodes::kTapArea, false);
    area->node()->AddComponent<engine::Button>()->onClick.AddListener([page] { page->OnTap(); });

    engine::Node* plate =
        ui::Image(ctx, root, "LevelPlate", Place::At({0.5f, 1.0f}, {0, -380}, {640, 150}),
                  "panel_dark", palette::kPill)
            ->node();
    page->levelNumber = ui::KeyLabel(ctx, plate, "LevelNumber", Place::Stretch(),
                                     facet::ui::text_keys::kStartPageLevel, 64, palette::kPaper);
    page->levelNumber->SetParameter("number", "");
    ui::FitOnOneLine(page->levelNumber->GetComponent<engine::Text>());

    // Clear of the upgrades strip, with room for the bob.
    engine::Node* tap =
        ui::Rect(root, popup_nodes::kTapToPlay, Place::At({0.5f, 0.0f}, {0, 470}, {760, 170}));
    ui::Image(ctx, tap, "Plate", Place::Stretch(), "button_orange");
    ui::KeyLabel(ctx, tap, popup_nodes::kText, Place::Stretch(), facet::ui::text_keys::kTapToPlay,
                 62, palette::kPaper);
    ui::AddBobAnimator(tap, {0, 18}, 1.2f);
    page->tapToPlay = tap;

    hud.Register(hud.startPage, page);
    hud.tapToPlay = tap;
}

}  // namespace facet::scene
