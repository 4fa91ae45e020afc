#pragma once
// The popup that presents what a sale (or a crystal purchase) just brought: a new pen type, a
// pigment piece with its lock sweeping open by one piece, or a whole pigment. The caller's
// callback runs once the popup has closed, which is how the sale flow goes on.

#include <functional>

#include "engine/scene/component.h"

namespace facet {

namespace engine {
class Animator;
class Image;
class LocalizedLabel;
class Node;
class Text;
}  // namespace engine

class PenDecorator;
class PigmentDecorator;

class RewardPopup : public engine::Component {
  public:
    using OnClose = std::function<void()>;

    static constexpr float kHideSeconds = 0.7f;
    static constexpr float kConfettiDelay = 0.5f;
    static constexpr float kLockPause = 0.3f;

    RewardPopup() = default;
    RewardPopup(const RewardPopup&) = default;

    engine::Text* rewardName = nullptr;
    engine::Node* penUnlocked = nullptr;
    engine::Node* pigmentPieceUnlocked = nullptr;
    engine::Node* pigmentUnlock = nullptr;
    engine::LocalizedLabel* unlockPenInfo1 = nullptr;  // parameter "power"
    engine::LocalizedLabel* unlockPenInfo2 = nullptr;  // parameter "n"
    engine::Text* pigmentPieceUnlockeInfo = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Image* pigmentLockIcon = nullptr;

    void ShowPenReward(PenDecorator* pen, OnClose onClose);
    void ShowPigmentPieceReward(PigmentDecorator* pigment, OnClose onClose);
    // `isFree` changes nothing; the crystal purchase passes false like the sale does.
    void ShowPigmentReward(PigmentDecorator* pigment, bool isFree, OnClose onClose);
    void OnThanksClick();

    void Show();
    void Hide();
    void HideAllElements();
    engine::Routine AnimatePigmentUnlocking(PigmentDecorator* pigment);

    bool hiding() const { return hiding_; }

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void BeginReward(OnClose onClose, engine::Node* group);
    void ShowPigmentIcon(const PigmentDecorator& pigment);
    void StartLockAnimation(PigmentDecorator* pigment);

    OnClose _onClose;
    engine::RoutineHandle lockRoutine_;
    bool hiding_ = false;  // a close is under way: further taps wait for it
};

// A simpler popup of the same family that no game operation opens; while it is up the pens stop.
class LevelUpPopup : public engine::Component {
  public:
    LevelUpPopup() = default;
    LevelUpPopup(const LevelUpPopup&) = default;

    engine::Animator* _popupContent = nullptr;  // state "LevelUpShow"

    void Show();
    void Hide();
    void OnButtonClick() {}

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace facet
