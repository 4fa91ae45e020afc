/*
 * Builds the bar at the top of the screen: the chapter's start and target labels, a progress bar
 * with a round badge, and a gift box that pulses. BuildTopPanel fills the fields of a TopPanel
 * component with the pieces it creates, then makes the panel known to the HUD and to the scene
 * services. GiftClip supplies the two looping animations of the gift. The placement constants are
 * shared so that track, fill and badge stay aligned.
 */
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_builders.h"
#include "ui/hud/hud_nodes.h"
#include "ui/hud/top_panel.h"

namespace facet::scene {

using engine::Vec3;
using ui::Place;

namespace {

constexpr float kBarHeight = 200.0f;
// The centre for track, fill and badge alike; changing it in one place only would pull them apart.
constexpr float kBarCenterX = -20.0f;
constexpr float kBarWidth = 600.0f;

// Builds a loop that swells and shrinks back. With amount 0.25 and period 0.6 the scale is 1 at 0,
// 1.25 at 0.3 and 1 again at 0.6. First and last keys match, so the loop restarts without a jump;
// z stays at 1.
std::shared_ptr<engine::AnimationClip> GiftClip(const char* name, float amount, float period) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = period;
    clip->loop = true;
    const Vec3 big{1.0f + amount, 1.0f + amount, 1.0f};
    clip->tracks.push_back(engine::AnimationTrack::Vector(
        "", engine::AnimProperty::LocalScale,
        {{0.0f, Vec3::One()}, {period * 0.5f, big}, {period, Vec3::One()}}));
    return clip;
}

}  // namespace

void BuildTopPanel(BuildContext& ctx) {
    HUD& hud = *ctx.hud;
    // Anchored to both top corners with a zero width offset, so it spans the parent's full width;
    // the pivot at the top makes the 200 units of height hang down from the edge.
    Place bg{{0, 1}, {1, 1}, {0, 0}, {0, kBarHeight}, {0.5f, 1.0f}};
    ui::Image(ctx, ctx.panelsLayer, hud_nodes::kTopPanelBg, bg, "", palette::kBar);

    // The offset is -200 * 0.5 - 10 = -110, which is 10 units below the middle of the background
    // bar.
    engine::Node* panel =
        ui::Rect(ctx.panelsLayer, hud_nodes::kTopPanel,
                 Place::At({0.5f, 1.0f}, {0, -kBarHeight * 0.5f - 10}, {1040, 150}));
    auto* top = panel->AddComponent<TopPanel>();
    top->chapterStart =
        ui::Label(ctx, panel, "ChapterStart", Place::At({0.5f, 0.5f}, {-420, 0}, {130, 80}), "1",
                  46, palette::kInk);
    ui::Image(ctx, panel, "ChapterProgressTrack",
              Place::At({0.5f, 0.5f}, {kBarCenterX, 0}, {kBarWidth, 34}), "", palette::kTrack);
    // Lies exactly over the track and starts at 0, so only the track shows until progress is set.
    top->chapterProgressBar =
        ui::Image(ctx, panel, "ChapterProgressBar",
                  Place::At({0.5f, 0.5f}, {kBarCenterX, 0}, {kBarWidth, 34}), "", palette::kFill);
    top->chapterProgressBar->SetType(engine::Image::Type::Filled);
    top->chapterProgressBar->SetFillMethod(engine::FillMethod::Horizontal);
    top->chapterProgressBar->SetFillAmount(0.0f);
    engine::Node* marker = ui::Image(ctx, panel, "ChapterProgress",
                                     Place::At({0.5f, 0.5f}, {kBarCenterX, 0}, {96, 96}),
                                     "panel_dark", {0.26f, 0.55f, 0.42f, 1.0f})
                               ->node();
    // TopPanel gets the badge's rectangle, not its image; the number is a child and so moves with
    // it.
    top->chapterProgress = ui::RectOf(marker);
    top->chapterProgressText =
        ui::Label(ctx, marker, "ChapterProgressText", Place::Stretch(), "1", 44, palette::kPaper);
    // The badge is round and small: its number may use nearly all of it, and a three-digit
    // level shrinks a little rather than break in two.
    ui::RectOf(top->chapterProgressText->node())->SetSizeDelta({-10.0f, -10.0f});
    ui::FitOnOneLine(top->chapterProgressText, 0.5f);
    top->chapterTarget =
        ui::Label(ctx, panel, "ChapterTarget", Place::At({0.5f, 0.5f}, {350, 0}, {130, 80}), "", 46,
                  palette::kInk);
    engine::Node* gift =
        ui::Image(ctx, panel, "GiftBox", Place::At({0.5f, 0.5f}, {455, 0}, {110, 110}), "gift")
            ->node();
    auto* giftAnimator = gift->AddComponent<engine::Animator>();
    // The idle state is a slight, slow pulse of 4 percent over 2 seconds; the other is 25 percent
    // over 0.6. The default below must name one of these states.
    giftAnimator->AddState("gift_idle", GiftClip("gift_idle", 0.04f, 2.0f));
    giftAnimator->AddState("gift_on", GiftClip("gift_on", 0.25f, 0.6f));
    giftAnimator->SetDefaultState("gift_idle");
    top->giftBox = giftAnimator;

    hud.Register(hud.topPanel, top);
    // Lets code that knows only the scene services start the panel's new picture step. The lambda
    // keeps a plain pointer, so it may be called only while this panel exists.
    SceneServices::Current().topPanelStartDrawNewPicture = [top] { top->OnStartDrawNewPicture(); };
    hud.topPanelNode = panel;
}

}  // namespace facet::scene
