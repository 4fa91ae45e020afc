#pragma once
// The offline-earnings popup: on a return to the foreground after at least a minute away it
// offers what the time away earned, to collect as it is or doubled through a rewarded video.
// Whichever button acts first pays; the other then does nothing.

#include "engine/scene/component.h"
#include "progress/money_reason.h"

namespace facet {

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class AwayPopup : public engine::Component {
  public:
    static constexpr float kMinAwaySeconds = 60.0f;
    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kHideSeconds = 0.5f;

    AwayPopup() = default;
    AwayPopup(const AwayPopup&) = default;

    engine::Text* earnings = nullptr;  // its label's parameter "earnings" takes the amount
    engine::Button* doubleItButton = nullptr;
    engine::Button* collectButton = nullptr;
    engine::Image* CrossPromoPlaceholder = nullptr;
    double _toCollect = 0.0;
    bool promoShown = false;
    bool collected = false;

    void Show(float awayTimeInSeconds);
    double GetAwayEarnings(float awayTimeInSeconds) const;
    void OnCollectClick();
    void OnDoubleItClick();
    void DoCollectMoney(double amount, MoneyReason reason, engine::Button* button);
    void Hide();
    // Makes the game controller's resume hand the time away to this popup. Called when the
    // popup wakes and by its builder (the popup sleeps inactive until first shown).
    void InstallSeams();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Animator* PopupAnimator() const;
};

}  // namespace facet
