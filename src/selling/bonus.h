#pragma once
// The bonus button that now and then appears while the pens draw, with a ring that shrinks
// over the seconds it stays up. Tapping it opens the bonus popup with a message and an amount.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
}

namespace facet {

class Bonus : public engine::Component {
  public:
    Bonus() = default;
    Bonus(const Bonus&) = delete;

    engine::Image* progress = nullptr;
    float showTime = 5.0f;
    float visibleTime = 0.0f;
    float timeBeforeBonusDecision = 10.0f;

    // Asked by the game controller in every frame in which the pens draw.
    bool shouldShow();
    void Show();
    void Hide();
    bool IsVisible() const;
    void OnClick();
    // Lets the game controller ask and show this button (also done when it wakes; a button
    // built hidden has not woken yet).
    void InstallSeams();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace facet
