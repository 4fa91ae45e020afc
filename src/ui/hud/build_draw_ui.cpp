/*
 * Builds the drawing screen's upper controls: the money pill, the chapter countdown, the speed
 * gauge and the help and chapters buttons. BuildDrawUI creates the nodes under the draw layer,
 * hands the ones that change later to DrawModeInfo, and stores the main ones in the HUD.
 * BuildGauge makes the gauge as a child of the info node and returns its Speed2x component. The
 * HUD and the draw layer must be set in the context beforehand.
 */
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/speed2x.h"
#include "ui/common/build_context.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/draw_mode_info.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_builders.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene {

using engine::Vec2;
using ui::Place;

namespace {

// Makes a backing, a track, a fill, a caption and an icon, then adds Speed2x to the node that
// holds them. Raycasts are switched off on each piece, so the gauge does not catch taps meant for
// what lies behind it.
Speed2x* BuildGauge(BuildContext& ctx, engine::Node* parent) {
    // Its own dark pill with its name on it, so that the gauge does not read as the chapter's
    // progress printed just above it.
    engine::Node* gauge =
        ui::Rect(parent, hud_nodes::kSpeed2x, Place::At({0.5f, 0.5f}, {0, -190}, {500, 76}));
    ui::Image(ctx, gauge, "Backing", Place::Stretch(), "panel_dark", palette::kPill)
        ->raycastTarget = false;
    ui::Image(ctx, gauge, "Track", Place::At({0.5f, 0.5f}, {36, 0}, {380, 40}), "",
              palette::kTrackDark)
        ->raycastTarget = false;
    // Has the same rectangle as the track, so the track shows alone at amount 0 and is covered
    // from the left as the amount grows.
    engine::Image* fill = ui::Image(
        ctx, gauge, "Progress", Place::At({0.5f, 0.5f}, {36, 0}, {380, 40}), "", palette::kAccent);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::fill_origin::kLeft);
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    engine::LocalizedLabel* caption =
        ui::KeyLabel(ctx, gauge, "Caption", Place::At({0.5f, 0.5f}, {36, 0}, {370, 40}),
                     facet::ui::text_keys::kTapGauge, 28, palette::kPaper);
    if (auto* text = caption->GetComponent<engine::Text>())
        text->raycastTarget = false;
    ui::Image(ctx, gauge, "Icon", Place::At({0.5f, 0.5f}, {-200, 0}, {72, 72}), "booster_speed")
        ->raycastTarget = false;
    return gauge->AddComponent<Speed2x>();
}

}  // namespace

void BuildDrawUI(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    hud.drawUI = ctx.drawLayer;

    // Hangs from the top centre at the same -290 as the two buttons below, which keeps the three
    // in one row; move them together.
    engine::Node* info = ui::Rect(ctx.drawLayer, hud_nodes::kDrawModeInfo,
                                  Place::At({0.5f, 1.0f}, {0, -290}, {600, 110}));
    auto* drawModeInfo = info->AddComponent<DrawModeInfo>();
    drawModeInfo->rectTransform = ui::RectOf(info);
    engine::Node* pill =
        ui::Image(ctx, info, "MoneyBg", Place::Stretch(), "panel_dark", palette::kPill)->node();
    ui::Image(ctx, pill, "Coin", Place::At({0.0f, 0.5f}, {62, 0}, {84, 84}), "coins");
    // Starts empty; DrawModeInfo writes the amount in its Update.
    drawModeInfo->moneyFull =
        ui::Label(ctx, pill, "MoneyFull", Place::At({0.5f, 0.5f}, {40, 0}, {480, 100}), "", 58,
                  palette::kPaper);
    ui::FitOnOneLine(drawModeInfo->moneyFull);
    drawModeInfo->chapterUnlock =
        ui::KeyLabel(ctx, info, "ChapterUnlock", Place::At({0.5f, 0.5f}, {0, -100}, {900, 60}),
                     facet::ui::text_keys::kChapterUnlock, 38, palette::kInk);
    // Blanks the parameter until DrawModeInfo knows the current picture and can set the number.
    drawModeInfo->chapterUnlock->SetParameter("n", "");
    // The gauge is reached both through DrawModeInfo and through the HUD; both pointers must name
    // the same component.
    drawModeInfo->speed2x = BuildGauge(ctx, info);
    hud.Register(hud.drawModeInfo, drawModeInfo);
    hud.drawModeInfoNode = info;
    hud.speed2x = drawModeInfo->speed2x;

    // The click handlers of this button and the next hold the HUD by reference, so it has to
    // outlive them.
    hud.helpButton = ui::Button(ctx, ctx.drawLayer, hud_nodes::kHelpButton,
                                Place::At({0.0f, 1.0f}, {95, -290}, {130, 130}), "help",
                                [&hud] { hud.OnHelpButtonClick(); })
                         ->node();
    hud.chaptersButton = ui::Button(ctx, ctx.drawLayer, hud_nodes::kChaptersButton,
                                    Place::At({1.0f, 1.0f}, {-95, -290}, {130, 130}), "chapters",
                                    [&hud] { hud.OnChaptersButtonClick(); })
                             ->node();
}

}  // namespace facet::scene
