/*
 * Assembles the shared parts of the slide-in panels: the panel itself, its toggle button and a
 * captioned button. A panel is a root with a close area behind a plate, plus an animator whose
 * default state holds it off screen until a show state is played. The functions only build nodes
 * and hand them back; opening, closing and swapping icons is left to the caller, who receives the
 * taps through the callbacks.
 */
#include "ui/common/panel_kit.h"

#include <memory>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/common/build_context.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene::panel_kit {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Vec2;

namespace {

// Centred on the panel, the area reaches 3000 units to each side, so it still covers the screen
// when the panel sits near an edge.
constexpr float kCloseAreaSize = 6000.0f;
constexpr engine::Color kPanelShade{0.12f, 0.10f, 0.16f, 0.28f};

// Holds the panel where it hides: the animator's default, so it starts out of sight.
std::shared_ptr<AnimationClip> RestClip(const std::string& name, Vec2 at) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 0.0f;
    // The empty path targets the animator's own node. A single key at time 0 gives the track one
    // constant value, of which only the first two components are used.
    clip->tracks.push_back(AnimationTrack::Custom("", "anchoredPosition", 2,
                                                  {engine::Keyframe{0.0f, {at.x, at.y, 0, 0}}}));
    return clip;
}

}  // namespace

SlidePanel MakeSlidePanel(BuildContext& ctx, std::string name, const ui::Place& place,
                          const std::string& showState, const std::string& hideState,
                          Vec2 hiddenOffset, std::function<void()> onClose) {
    SlidePanel panel;
    panel.root = ui::Rect(ctx.panelsLayer, std::move(name), place);
    // The close area is the first child, so the plate and its content lie above it. It dims the
    // screen a little, which sets the open panel off from the strip and buttons behind it.
    engine::Image* area = ui::Image(
        ctx, panel.root, hud_nodes::kTouchToCloseArea,
        ui::Place::At({0.5f, 0.5f}, {0, 0}, {kCloseAreaSize, kCloseAreaSize}), "", kPanelShade);
    area->raycastTarget = true;
    area->node()->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClose));
    // Starts inactive, since its size would otherwise let it catch taps across the screen while
    // the panel is hidden. Nothing here switches it on, so the code that opens the panel has to.
    area->node()->SetActive(false);
    engine::Image* plate = ui::Image(ctx, panel.root, hud_nodes::kBody, ui::Place::Stretch(),
                                     "panel", palette::kPaper);
    plate->raycastTarget = true;  // taps on the plate stay on the panel
    panel.body = plate->node();
    engine::Animator* animator =
        ui::AddSlideAnimator(panel.root, showState, hideState, hiddenOffset);
    // The hidden spot is relative to where the panel lies when open: an open position of (0, 40)
    // with an offset of (0, -900) rests at (0, -860). It is worked out once, so moving the panel's
    // place later would leave this clip behind.
    const Vec2 hidden = ui::RectOf(panel.root)->anchoredPosition() + hiddenOffset;
    animator->AddState(hideState + "_rest", RestClip(hideState + "_rest", hidden));
    // Resting in a state of its own, rather than in the hide state, puts the panel at its hidden
    // spot without playing a slide first.
    animator->SetDefaultState(hideState + "_rest");
    return panel;
}

// Both icons use the same art at the same place and differ only in tint, so exactly one should be
// active at a time. The button starts in the closed look, and the caller flips the two as the
// panel opens and closes.
ToggleButton MakeToggleButton(BuildContext& ctx, engine::Node* parent, std::string name,
                              const ui::Place& place, std::string_view art,
                              std::function<void()> onClick) {
    ToggleButton toggle;
    engine::Image* plate =
        ui::Image(ctx, parent, std::move(name), place, "panel_dark", {1.0f, 1.0f, 1.0f, 0.9f});
    plate->raycastTarget = true;
    plate->node()->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    toggle.button = plate->node();
    // The icon takes 70 percent of the plate's size, so a plate of 100 by 100 gets an icon of 70
    // by 70, centred.
    const ui::Place inner = ui::Place::At({0.5f, 0.5f}, {0, 0}, place.size * 0.7f);
    toggle.icon = ui::Image(ctx, toggle.button, "Icon", inner, art)->node();
    toggle.iconOpened =
        ui::Image(ctx, toggle.button, "IconOpened", inner, art, palette::kAccent)->node();
    toggle.iconOpened->SetActive(false);
    return toggle;
}

// The caption is a child stretched over the whole plate, so it follows the plate's size. The node
// returned is the button's, not the label's.
engine::Node* TextButton(BuildContext& ctx, engine::Node* parent, std::string name,
                         const ui::Place& place, std::string_view plate, std::string_view caption,
                         int size, std::function<void()> onClick) {
    engine::Button* button =
        ui::Button(ctx, parent, std::move(name), place, plate, std::move(onClick));
    ui::Label(ctx, button->node(), "Caption", ui::Place::Stretch(), caption, size, palette::kPaper);
    return button->node();
}

}  // namespace facet::scene::panel_kit
