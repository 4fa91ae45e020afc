#pragma once
// A pressable element: a click (press and release on it) calls its onClick listeners while it
// is interactable. Its target graphic (by default the graphic on its own node) is tinted by
// state: normal, highlighted (pointer over it), pressed, disabled. A non-interactable button
// still catches the pointer, so a tap on it does not fall through to what lies behind. A
// CanvasGroup above it that is not interactable stops its clicks too.

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace facet::engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Button : public Component, public PointerEventHandler {
  public:
    Button() = default;
    Button(const Button& other);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    // Null: the graphic on the button's own node.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    UiEvent<> onClick;

    // Calls the listeners as a click would (when active and interactable).
    void Press();

    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }

    bool TakesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Graphic* Target() const;
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace facet::engine
