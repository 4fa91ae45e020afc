#pragma once
// The sponsor break as the player sees it: its own canvas above everything (so it covers the
// popups and still takes taps while the HUD's touches are off), a dimmed screen, and a card with
// a title, the seconds left and a close button. The game is paused during the break (time scale
// 0), so the card's entrance runs on unscaled time.
//
// The host keeps the overlay it is given for longer than the scene may live, so it gets
// `overlay()`, a small link that forwards to this view while the view exists and does nothing
// after it is gone.

#include <memory>

#include "engine/scene/component.h"
#include "host/sponsor_break_overlay.h"

namespace facet::engine {
class LocalizedLabel;
class Node;
}  // namespace facet::engine

namespace facet {

class SponsorBreakOverlayView : public engine::Component {
  public:
    static constexpr float kEntranceSeconds = 0.25f;

    SponsorBreakOverlayView() = default;
    SponsorBreakOverlayView(const SponsorBreakOverlayView&);

    engine::Node* content = nullptr;              // dim and card, shown during a break
    engine::Node* card = nullptr;                 // scaled in as the break begins
    engine::LocalizedLabel* countdown = nullptr;  // its {n} is the seconds left

    // What the host is given.
    std::shared_ptr<SponsorBreakOverlay> overlay() const;

    void Show(int secondsLeft);
    void Hide();
    // The close button: the host ends the break without a reward.
    void OnClose();

    bool shown() const { return shown_; }
    int secondsShown() const { return seconds_; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    class Link;
    std::shared_ptr<Link> link_ = MakeLink();
    static std::shared_ptr<Link> MakeLink();
    void BindLink();

    float entrance_ = 0.0f;  // unscaled seconds since the card began to appear
    int seconds_ = 0;
    bool shown_ = false;
};

}  // namespace facet
