#pragma once
// Small helpers that make interface nodes in code with the game's look: rectangles, images,
// labels, buttons, and the animators of the popup and slide-in patterns. Positions and sizes
// are in canvas units of the 1080 × 1920 portrait reference.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/ui/text_layout.h"

namespace facet::engine {
class Animator;
class Button;
class Image;
class Node;
class RectTransform;
class Text;
class LocalizedLabel;
}  // namespace facet::engine

namespace facet::scene {

struct BuildContext;

namespace palette {
inline constexpr engine::Color kInk{0.22f, 0.20f, 0.27f, 1.0f};        // dark text
inline constexpr engine::Color kPaper{1.0f, 0.98f, 0.94f, 1.0f};       // light text
inline constexpr engine::Color kShade{0.12f, 0.10f, 0.16f, 0.55f};     // dim behind popups
inline constexpr engine::Color kBar{0.98f, 0.97f, 0.95f, 0.92f};       // top bar
inline constexpr engine::Color kCard{0.98f, 0.97f, 0.95f, 1.0f};       // popup cards: opaque
inline constexpr engine::Color kTrack{0.85f, 0.82f, 0.78f, 1.0f};      // empty progress
inline constexpr engine::Color kTrackDark{0.30f, 0.27f, 0.36f, 1.0f};  // empty gauge on a pill
inline constexpr engine::Color kFill{0.36f, 0.74f, 0.55f, 1.0f};       // progress fill
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.22f, 1.0f};     // gauge, highlights
inline constexpr engine::Color kPill{0.16f, 0.14f, 0.22f, 0.62f};      // counters' backing
inline constexpr engine::Color kCamera{0.95f, 0.92f, 0.87f, 1.0f};     // scene background
// Beside the layout on a screen wider than it (a landscape window): a darker shade of the same.
inline constexpr engine::Color kSides{0.80f, 0.76f, 0.70f, 1.0f};
}  // namespace palette

namespace ui {

// Plates (art "panel…" and "button…") are drawn nine-sliced; their corners come out this many
// canvas units per pixel of art (a 96-pixel plate's corner of 24 pixels: 36 units).
inline constexpr float kPlateBorderScale = 1.5f;
// How far a popup's dim reaches past its layer on every side, in canvas units.
inline constexpr float kShadeReach = 4000.0f;
bool IsPlate(std::string_view art);
// The widest shape the game's layout takes (width / height, 3:4): on a wider screen, such as a
// landscape window or a browser on a monitor, the interface and the world's camera keep this
// shape, centred, and the sides show a plain background.
inline constexpr float kWidestLayoutAspect = 0.75f;
// How far a caption stretched over a plate keeps from the plate's edges (canvas units).
inline constexpr engine::Vec2 kCaptionPadding{30.0f, 8.0f};

struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 position;  // anchored position
    engine::Vec2 size{100.0f, 100.0f};
    engine::Vec2 pivot{0.5f, 0.5f};

    static Place Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }
    // A box of `size` anchored at one point of the parent (0..1), offset by `position`.
    static Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
        return {anchor, anchor, position, size, {0.5f, 0.5f}};
    }
};

// A node with a rectangle.
engine::Node* Rect(engine::Node* parent, std::string name, const Place& place);
engine::RectTransform* RectOf(engine::Node* node);
// A rectangle with an image: the art of that name (empty: a plain colour), tinted by `color`.
engine::Image* Image(BuildContext& ctx, engine::Node* parent, std::string name, const Place& place,
                     std::string_view art, engine::Color color = {1, 1, 1, 1});
// A full-size invisible image that catches taps (and dims when `shade` is set).
engine::Image* Blocker(engine::Node* parent, std::string name, bool shade);
// A text; `key` non-empty adds a localization label with that key. Stretched over a plate, it
// becomes the plate's caption: inset by kCaptionPadding and shrunk to fit when too long.
engine::Text* Label(BuildContext& ctx, engine::Node* parent, std::string name, const Place& place,
                    std::string_view text, int size, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::LocalizedLabel* KeyLabel(BuildContext& ctx, engine::Node* parent, std::string name,
                                 const Place& place, std::string_view key, int size,
                                 engine::Color color,
                                 engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// For a text that shows an amount or a count: it never wraps (its own line breaks stay) and
// shrinks, down to `smallestShare` of its size, until it fits its rectangle, so a number of any
// length stays on its plate in one piece.
void FitOnOneLine(engine::Text* text, float smallestShare = 0.4f);
// A button drawn with art (a round icon button or a coloured plate) calling `onClick`.
engine::Button* Button(BuildContext& ctx, engine::Node* parent, std::string name,
                       const Place& place, std::string_view art, std::function<void()> onClick);

// The popup pattern's animator on `root`: "popup_show" scales the child "Content" from zero
// with a small overshoot, "popup_hide" back to zero.
engine::Animator* AddPopupAnimator(engine::Node* root);
// The slide-in pattern's animator on `root`: `showState` moves the root from
// shown + hiddenOffset to its shown anchored position, `hideState` back.
engine::Animator* AddSlideAnimator(engine::Node* root, std::string showState, std::string hideState,
                                   engine::Vec2 hiddenOffset);
// A looping bob of `node` (a hint's hand) by `amplitude` over `period` seconds.
engine::Animator* AddBobAnimator(engine::Node* node, engine::Vec2 amplitude, float period);

}  // namespace ui
}  // namespace facet::scene
