/*
 * Turns pointer events into hover and press flags, and those flags into a tint on a graphic. Every
 * change of state ends in ApplyTint, which works the colour out afresh from the current flags.
 * Pointer clicks and direct calls share Press, which checks that the button may react before the
 * listeners run.
 */
#include "engine/ui/button.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace facet::engine {

// pressed_ and hovered_ are left out and start false, so a copy made under the pointer does not
// begin highlighted. targetGraphic still points at the source's graphic until RemapReferences
// runs.
Button::Button(const Button& other)
    : Component(other),
      PointerEventHandler(other),
      targetGraphic(other.targetGraphic),
      colors(other.colors),
      onClick(other.onClick),
      interactable_(other.interactable_) {}

void Button::SetInteractable(bool on) {
    if (on == interactable_)
        return;
    interactable_ = on;
    if (!on)
        pressed_ = false;
    ApplyTint();
}

void Button::Press() {
    if (isActiveAndEnabled() && interactable_ && CanvasGroup::AllowsInteraction(*node()))
        onClick.Invoke();
}

Graphic* Button::Target() const {
    if (targetGraphic != nullptr && !targetGraphic->isDestroyed())
        return targetGraphic;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (g == nullptr)
        return;
    Color c = colors.normalColor;
    // The order sets the precedence: disabled beats pressed, and pressed beats hovered. A button
    // held down under the pointer has both flags set and shows pressedColor.
    if (!interactable_)
        c = colors.disabledColor;
    else if (pressed_)
        c = colors.pressedColor;
    else if (hovered_)
        c = colors.highlightedColor;
    g->SetTint(c * colors.colorMultiplier);
}

bool Button::TakesPointerEvent(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Enter:
        case PointerEventKind::Exit:
        case PointerEventKind::Down:
        case PointerEventKind::Up:
        case PointerEventKind::Click:
            return true;
        default:
            return false;
    }
}

void Button::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
        case PointerEventKind::Enter:
            hovered_ = true;
            break;
        case PointerEventKind::Exit:
            hovered_ = false;
            break;
        case PointerEventKind::Down:
            // Uses the same interactable and group tests as Press, so a button whose click would
            // be refused does not look pressed.
            pressed_ = interactable_ && CanvasGroup::AllowsInteraction(*node());
            break;
        case PointerEventKind::Up:
            pressed_ = false;
            break;
        case PointerEventKind::Click:
            (void)data;
            Press();
            break;
        default:
            break;
    }
    ApplyTint();
}

void Button::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.RemapReferences(map);
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    ApplyTint();
}

}  // namespace facet::engine
