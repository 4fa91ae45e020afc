#include "app/scene/game_scene.h"

#include <memory>

#include "app/scene/builders.h"
#include "catalogue/catalogue_seams.h"
#include "drawing/poly_picture.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localization.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/sponsor_break_overlay_view.h"

namespace facet::scene {

using engine::Vec2;

namespace {

constexpr Vec2 kReference{1080.0f, 1920.0f};

// The drawing layout: the drawing HUD settles into place. The game holds it at its last frame.
std::shared_ptr<engine::AnimationClip> DrawUiClip(const char* name, float rise) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 0.35f;
    clip->tracks.push_back(
        engine::AnimationTrack::Custom(hud_nodes::kDrawUI, "anchoredPosition", 2,
                                       {{0.0f, {0, rise, 0, 0}}, {0.35f, {0, 0, 0, 0}}}));
    return clip;
}

void BuildCanvas(BuildContext& ctx) {
    engine::Node* canvas =
        engine::CreateCanvasNode(*ctx.world, hud_nodes::kCanvas, kReference, 1.0f);
    canvas->GetComponent<engine::CanvasScaler>()->widestAspect = ui::kWidestLayoutAspect;
    // Panels waiting off the layout's edge (the settings panel, the tools panel) stay out of
    // sight on a screen wider than the layout, and nothing beside it catches a tap.
    canvas->AddComponent<engine::RectMask2D>();
    ctx.canvas = canvas;
    ctx.hud = canvas->AddComponent<HUD>();
    ctx.touchLayer = ui::Rect(canvas, hud_nodes::kTouchLayer, ui::Place::Stretch());
    ctx.drawLayer = ui::Rect(canvas, hud_nodes::kDrawUI, ui::Place::Stretch());
    ctx.panelsLayer = ui::Rect(canvas, hud_nodes::kPanels, ui::Place::Stretch());
    ctx.popupsLayer = ui::Rect(canvas, hud_nodes::kPopups, ui::Place::Stretch());
    ctx.overlayLayer = ui::Rect(canvas, hud_nodes::kOverlay, ui::Place::Stretch());
    auto* animator = canvas->AddComponent<engine::Animator>();
    animator->AddState("show_draw_ui", DrawUiClip("show_draw_ui", 240.0f));
    animator->AddState("show_draw_ui_iphoneX", DrawUiClip("show_draw_ui_iphoneX", 310.0f));
}

// The interface in front of the picture that holds the game back while it is up. The reward and
// help cards stop the drawing as every other popup does, so a picture cannot finish, and its
// sell screen come, underneath one of them.
void ListBlockingPanels(const HUD& hud, GameController& controller) {
    for (const void* panel :
         {static_cast<const void*>(hud.awayPopup), static_cast<const void*>(hud.levelUp),
          static_cast<const void*>(hud.bonusPopup), static_cast<const void*>(hud.sellPicture),
          static_cast<const void*>(hud.chaptersScene), static_cast<const void*>(hud.rewardPopup)})
        controller.stopDrawing.Add(hud.NodeOf(panel));
    for (const engine::Node* hint :
         {hud.upgradeTutorial, hud.tapToSpeedupTutorial, hud.swipeToRotateTutorial, hud.help})
        controller.stopDrawing.Add(hint);
    if (hud.tutorialCompleted)
        controller.stopDrawing.Add(hud.tutorialCompleted->node());
    controller.freezeParticles.Add(hud.NodeOf(hud.awayPopup));
    controller.freezeParticles.Add(hud.NodeOf(hud.levelUp));
}

}  // namespace

void BuildGameScene(engine::World& world, const SceneOptions& options) {
    engine::World::BuildScope scope(world);
    SceneServices::Reset();
    // Panels may read the catalogue while they wake, before the game controller does: its
    // pen and pigment names must already come out translated.
    CatalogueSeams::SetTranslator(
        [](std::string_view key) { return engine::Localization::Instance().Translate(key); });
    BuildContext ctx;
    ctx.world = &world;
    ctx.font = engine::Font::Default();

    // The canvas first: the HUD wakes and starts before the other objects.
    BuildCanvas(ctx);
    BuildWorldObjects(ctx);
    ctx.picture->ForceModelType = options.forceModelType;
    BuildTouchArea(ctx);
    BuildDrawUI(ctx);
    BuildTopPanel(ctx);
    BuildPanels(ctx);
    if (options.afterPanels)
        options.afterPanels(ctx);
    BuildTutorials(ctx);
    BuildStartPage(ctx);
    BuildSoundManager(ctx);
    BuildHostBridge(ctx);
    BuildSponsorBreak(ctx);

    engine::Node* controllerNode = world.CreateNode("GameController");
    auto* controller = controllerNode->AddComponent<GameController>();
    controller->picture = ctx.picture;
    controller->particles = ctx.particles;
    controller->Effects = ctx.effects;
    controller->ViewModeOffsetY = options.viewModeOffsetY;
    controller->drawingFraming = options.drawingFraming;
    controller->devOptions = options.dev;
    ListBlockingPanels(*ctx.hud, *controller);
}

std::shared_ptr<SponsorBreakOverlay> SponsorBreakOverlayOf(engine::World& world) {
    engine::Node* node = world.Find(kSponsorBreakCanvasName);
    auto* view = node ? node->GetComponent<SponsorBreakOverlayView>() : nullptr;
    return view ? view->overlay() : nullptr;
}

}  // namespace facet::scene
