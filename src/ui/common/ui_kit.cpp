/*
 * Builds interface nodes in code and loads the art they show. Rect makes the node that the images,
 * blockers, labels and buttons start from; Image takes its sprite from UiArt, which marks plate
 * art with a border, and that border later tells the label helpers that a text is a plate's
 * caption. The animator helpers add named states to a node already built, and the slide and bob
 * ones read its position at that moment, so they come after the node is placed.
 */
#include "ui/common/ui_kit.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/l10n/localized_label.h"
#include "engine/render/png.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/common/build_context.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimProperty;
using engine::Keyframe;
using engine::Vec2;
using engine::Vec3;

namespace ui {
// Decides by the start of the art's name alone, so new art named "panel…" or "button…" gets a
// border and is drawn sliced without further changes.
bool IsPlate(std::string_view art) {
    return art.starts_with("panel") || art.starts_with("button");
}
}  // namespace ui

// Loads each name at most once and hands out the same sprite afterwards. An empty name returns
// null before the cache and the log, since it stands for a plain colour and is no error.
engine::SpritePtr UiArt::Sprite(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (auto it = cache_.find(name); it != cache_.end())
        return it->second;
    const std::string path = "ui/" + std::string(name) + ".png";
    engine::SpritePtr sprite;
    if (auto bytes = engine::Resources::LoadBytes(path)) {
        auto texture = std::make_shared<engine::Texture>();
        const engine::PngResult r = engine::DecodeReloadablePng(std::move(*bytes), *texture);
        if (r) {
            sprite = engine::Sprite::FromTexture(std::move(texture));
            if (ui::IsPlate(name)) {
                // The plates' corners are a quarter of their short side (see facet-art).
                const engine::Rect& px = sprite->rect;
                // The short side sets the border for all four sides: a 200 × 96 plate gets
                // min(200, 96) / 4 = 24 pixels.
                sprite->border = engine::SpriteBorder::All(std::min(px.width, px.height) / 4.0f);
            }
        } else {
            engine::Log::Error("interface art {}: {}", path, r.error);
        }
    } else {
        engine::Log::Error("interface art {}: not found in the resources", path);
    }
    // A failed load is stored too, as null, so missing or unreadable art is logged once and not
    // tried again at every use.
    cache_.emplace(std::string(name), sprite);
    return sprite;
}

namespace ui {

// The parent must not be null. The size is set as a size delta: it is the box's own size when both
// anchors are the same point, but for a stretched place it is added to the parent's size, so zero
// there means exactly as large as the parent.
engine::Node* Rect(engine::Node* parent, std::string name, const Place& place) {
    engine::Node* node = parent->CreateChild(std::move(name));
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return node;
}

engine::RectTransform* RectOf(engine::Node* node) {
    return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Image* Image(BuildContext& ctx, engine::Node* parent, std::string name, const Place& place,
                     std::string_view art, engine::Color color) {
    engine::Node* node = Rect(parent, std::move(name), place);
    auto* image = node->AddComponent<engine::Image>();
    image->SetSprite(ctx.art.Sprite(art));
    // Icons keep their shape; switches stretch to their rectangle; plates (panels, buttons)
    // are sliced so that their rounded corners keep one size however large the plate is.
    const bool sw = art.starts_with("switch");
    // For example, "button_x" is sliced, "switch_x" stretches and "coin" keeps its shape. Empty
    // art has no shape to keep and fills its rectangle with the colour.
    image->SetPreserveAspect(!art.empty() && !sw && !IsPlate(art));
    if (IsPlate(art)) {
        image->SetType(engine::Image::Type::Sliced);
        image->SetBorderScale(kPlateBorderScale);
    }
    image->SetColor(color);
    // Pictures let taps through to what lies behind them; Button turns this back on for its own
    // image.
    image->raycastTarget = false;
    return image;
}

engine::Image* Blocker(engine::Node* parent, std::string name, bool shade) {
    engine::Node* node = Rect(parent, std::move(name), Place::Stretch());
    auto* image = node->AddComponent<engine::Image>();
    // Fully transparent still catches the pointer: the alpha only decides what is drawn.
    image->SetColor(shade ? palette::kShade : engine::Color{0, 0, 0, 0});
    image->raycastTarget = true;
    // A dim reaches past its layer to every edge of the screen, also where the layout is a
    // column narrower than the window.
    if (shade) {
        engine::RectTransform* rect = RectOf(node);
        // The blocker is stretched, so the offsets push its edges outwards from the parent's: over
        // a 1080-unit layer the dim is 1080 + 2 × 4000 = 9080 units wide.
        rect->SetOffsetMin({-kShadeReach, -kShadeReach});
        rect->SetOffsetMax({kShadeReach, kShadeReach});
    }
    return image;
}

namespace {
// The shared base of Label and KeyLabel: the text wraps at its rectangle's width and may run past
// its height, and it takes no taps, so a caption does not block the button under it.
engine::Text* MakeText(BuildContext& ctx, engine::Node* node, int size, engine::Color color,
                       engine::TextAnchor align) {
    auto* text = node->AddComponent<engine::Text>();
    text->SetFont(ctx.font);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(align);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->raycastTarget = false;
    return text;
}

// The exact comparison suits the literal zeros and ones of Place::Stretch(). A place with any size
// of its own does not count, so its text keeps the rectangle and font size it was given.
bool IsStretched(const Place& place) {
    return place.anchorMin == Vec2{0, 0} && place.anchorMax == Vec2{1, 1} &&
           place.size == Vec2{0, 0};
}

// A text stretched over a plate is its caption: it keeps clear of the plate's rounded ends and
// shrinks (to three fifths at most) rather than run over the plate's edge in a longer language.
void FitCaptionToPlate(engine::Node* parent, engine::Node* node, engine::Text* text,
                       const Place& place, int size) {
    // The sprite's border marks a plate, so the parent's image must have its sprite before the
    // caption is added. If the plate's art failed to load, the text stays as it was made.
    const auto* plate = parent ? parent->GetComponent<engine::Image>() : nullptr;
    if (!IsStretched(place) || !plate || !plate->sprite() || plate->sprite()->border.empty())
        return;
    // Each edge moves in by the padding: on a 400 × 120 plate the caption gets 340 × 104.
    RectOf(node)->SetSizeDelta({-2.0f * kCaptionPadding.x, -2.0f * kCaptionPadding.y});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(size);
    // Multiplying first matters in whole numbers: 36 * 3 / 5 is 21, while 3 / 5 alone would be 0.
    text->SetResizeTextMinSize(size * 3 / 5);
}
}  // namespace

// The font size at the time of the call becomes the largest size, so set it before. On a plate's
// caption this replaces the three-fifths limit with `smallestShare`.
void FitOnOneLine(engine::Text* text, float smallestShare) {
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMaxSize(text->fontSize());
    // The share is cut to a whole number: size 36 at 0.4 gives 14. A tiny size would come out as
    // 0, hence the floor of 1.
    text->SetResizeTextMinSize(
        std::max(1, static_cast<int>(static_cast<float>(text->fontSize()) * smallestShare)));
}

engine::Text* Label(BuildContext& ctx, engine::Node* parent, std::string name, const Place& place,
                    std::string_view text, int size, engine::Color color,
                    engine::TextAnchor align) {
    engine::Node* node = Rect(parent, std::move(name), place);
    engine::Text* t = MakeText(ctx, node, size, color, align);
    t->SetText(text);
    FitCaptionToPlate(parent, node, t, place, size);
    return t;
}

// Takes the same steps as Label but writes no text itself; it only gives the key to the localized
// label.
engine::LocalizedLabel* KeyLabel(BuildContext& ctx, engine::Node* parent, std::string name,
                                 const Place& place, std::string_view key, int size,
                                 engine::Color color, engine::TextAnchor align) {
    engine::Node* node = Rect(parent, std::move(name), place);
    engine::Text* t = MakeText(ctx, node, size, color, align);
    FitCaptionToPlate(parent, node, t, place, size);
    auto* label = node->AddComponent<engine::LocalizedLabel>();
    label->SetKey(std::string(key));
    return label;
}

engine::Button* Button(BuildContext& ctx, engine::Node* parent, std::string name,
                       const Place& place, std::string_view art, std::function<void()> onClick) {
    engine::Image* image = Image(ctx, parent, std::move(name), place, art);
    image->raycastTarget = true;
    auto* button = image->node()->AddComponent<engine::Button>();
    // Calling an empty std::function throws, so a button without an action gets no listener.
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    return button;
}

namespace {

Keyframe Key(float time, std::array<float, 4> value) {
    return Keyframe{time, value};
}

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Reuses the node's animator, so several patterns can add their states to one node.
engine::Animator* AnimatorOn(engine::Node* node) {
    auto* animator = node->GetComponent<engine::Animator>();
    return animator ? animator : node->AddComponent<engine::Animator>();
}

}  // namespace

// Only the child named by kContent is scaled, so a dim on the root keeps its size. In each clip
// the last key falls on the clip's length, 0.3 or 0.25 seconds, so the movement ends with the
// clip.
engine::Animator* AddPopupAnimator(engine::Node* root) {
    engine::Animator* animator = AnimatorOn(root);
    animator->AddState(
        "popup_show",
        Clip("popup_show", 0.3f, false,
             {AnimationTrack::Vector(
                 hud_nodes::kContent, AnimProperty::LocalScale,
                 {{0.0f, Vec3::Zero()}, {0.2f, Vec3{1.08f, 1.08f, 1.0f}}, {0.3f, Vec3::One()}})}));
    animator->AddState(
        "popup_hide", Clip("popup_hide", 0.25f, false,
                           {AnimationTrack::Vector(hud_nodes::kContent, AnimProperty::LocalScale,
                                                   {{0.0f, Vec3::One()}, {0.25f, Vec3::Zero()}})}));
    return animator;
}

engine::Animator* AddSlideAnimator(engine::Node* root, std::string showState, std::string hideState,
                                   engine::Vec2 hiddenOffset) {
    engine::Animator* animator = AnimatorOn(root);
    // The root must have a rectangle and stand at its shown place now, because both positions are
    // fixed into the clips: shown (0, 100) with offset (0, -500) gives hidden (0, -400). Moving
    // the root later does not change them.
    const Vec2 shown = RectOf(root)->anchoredPosition();
    const Vec2 hidden = shown + hiddenOffset;
    auto track = [](Vec2 from, Vec2 to) {
        // The empty path means the animator's own node, unlike the popup's child. Two components
        // are animated, so the last two of the four key values are just filler.
        return AnimationTrack::Custom(
            "", "anchoredPosition", 2,
            {Key(0.0f, {from.x, from.y, 0, 0}), Key(0.25f, {to.x, to.y, 0, 0})});
    };
    animator->AddState(showState, Clip(showState, 0.25f, false, {track(hidden, shown)}));
    animator->AddState(hideState, Clip(hideState, 0.25f, false, {track(shown, hidden)}));
    return animator;
}

engine::Animator* AddBobAnimator(engine::Node* node, engine::Vec2 amplitude, float period) {
    engine::Animator* animator = AnimatorOn(node);
    const Vec2 at = RectOf(node)->anchoredPosition();
    const Vec2 to = at + amplitude;
    // The last key repeats the first, so the loop joins without a jump: with period 1 the node is
    // furthest out at 0.5 and back at 1.
    animator->AddState("bob", Clip("bob", period, true,
                                   {AnimationTrack::Custom("", "anchoredPosition", 2,
                                                           {Key(0.0f, {at.x, at.y, 0, 0}),
                                                            Key(period * 0.5f, {to.x, to.y, 0, 0}),
                                                            Key(period, {at.x, at.y, 0, 0})})}));
    animator->SetDefaultState("bob");
    return animator;
}

}  // namespace ui
}  // namespace facet::scene
