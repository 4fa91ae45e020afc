#pragma once
// The popup a tapped bonus opens: a short message and an amount of money to collect once.

#include <string>

#include "engine/scene/component.h"
#include "progress/money_reason.h"

namespace facet::engine {
class Button;
class Text;
}  // namespace facet::engine

namespace facet {

class BonusPopup : public engine::Component {
  public:
    static constexpr float kCloseAfterCollectSeconds = 2.0f;
    static constexpr float kHideSeconds = 0.5f;

    BonusPopup() = default;
    BonusPopup(const BonusPopup&) = delete;

    engine::Text* message = nullptr;
    engine::Text* earnings = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* collectForAd = nullptr;
    double _toCollect = 0.0;
    bool collected = false;

    void Show(const std::string& messageText, double toCollect);
    void Hide();
    void OnCollectClick();
    void OnCollectForAdClick();
    void OnTapOutsidePopup();
    void DoCollect(double toCollect, MoneyReason reason);
};

}  // namespace facet
