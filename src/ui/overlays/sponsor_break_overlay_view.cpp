/*
 * Shows and hides the sponsor break's card, keeps its countdown and plays its entrance. Calls from
 * the host come through the shared link, which Awake points at this view and OnDestroy clears. The
 * close button goes the other way, through the same link.
 */
#include "ui/overlays/sponsor_break_overlay_view.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"

namespace facet {

class SponsorBreakOverlayView::Link : public SponsorBreakOverlay {
  public:
    SponsorBreakOverlayView* view = nullptr;
    void Show(int secondsLeft) override {
        if (view)
            view->Show(secondsLeft);
    }
    void Hide() override {
        if (view)
            view->Hide();
    }
};

std::shared_ptr<SponsorBreakOverlayView::Link> SponsorBreakOverlayView::MakeLink() {
    return std::make_shared<Link>();
}

std::shared_ptr<SponsorBreakOverlay> SponsorBreakOverlayView::overlay() const {
    return link_;
}

void SponsorBreakOverlayView::BindLink() {
    link_->view = this;
}

// A copy is another overlay with a link of its own; it must not answer for the original.
SponsorBreakOverlayView::SponsorBreakOverlayView(const SponsorBreakOverlayView& other)
    : engine::Component(other),
      content(other.content),
      card(other.card),
      countdown(other.countdown) {}

// Until this runs the link has no view, so Show and Hide called through it do nothing.
void SponsorBreakOverlayView::Awake() {
    BindLink();
}

void SponsorBreakOverlayView::Show(int secondsLeft) {
    seconds_ = std::max(0, secondsLeft);
    if (countdown)
        countdown->SetParameter("n", std::to_string(seconds_));
    // Show may be called again for each new count; only the first call after a Hide restarts the
    // entrance, so later ones just change the number.
    if (!shown_) {
        shown_ = true;
        entrance_ = 0.0f;
        if (content)
            content->SetActive(true);
        if (card)
            card->SetLocalScale({0.0f, 0.0f, 1.0f});
    }
}

void SponsorBreakOverlayView::Hide() {
    shown_ = false;
    if (content)
        content->SetActive(false);
}

void SponsorBreakOverlayView::OnClose() {
    link_->Close();
}

void SponsorBreakOverlayView::Update() {
    if (!shown_ || card == nullptr || entrance_ >= kEntranceSeconds)
        return;
    entrance_ = std::min(kEntranceSeconds, entrance_ + engine::Time::unscaledDeltaTime());
    // Ease out with a slight overshoot, like the game's popups.
    const float t = entrance_ / kEntranceSeconds;
    // u runs from -1 to 0: the scale is 0 at t = 0, 1.025 at t = 0.5, peaks near 1.05 at about t =
    // 0.64 and settles at exactly 1.
    const float u = t - 1.0f;
    const float scale = 1.0f + 2.2f * u * u * u + 1.2f * u * u;
    card->SetLocalScale({scale, scale, 1.0f});
}

void SponsorBreakOverlayView::OnDestroy() {
    // The host may still hold the link, so its pointer must not be left dangling.
    if (link_->view == this)
        link_->view = nullptr;
}

void SponsorBreakOverlayView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(content);
    map.Remap(card);
    map.Remap(countdown);
}

}  // namespace facet
