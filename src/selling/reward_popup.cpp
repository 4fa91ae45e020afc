/*
 * Presents a pen, a pigment piece or a whole pigment through three entry points that share one
 * opening step, which stores the caller's callback and leaves a single group visible. The entry
 * point then fills in the name and icon and counts the reward in the analytics; the pigment ones
 * also start a coroutine that sweeps the lock. A tap on the thanks button begins the close, and
 * the callback runs only after the closing delay. A simpler popup at the end just switches its
 * node on and off.
 */
#include "selling/reward_popup.h"

#include <string>

#include "catalogue/decorators.h"
#include "catalogue/pen_decorator.h"
#include "catalogue/pigment_decorator.h"
#include "engine/anim/animator.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/l10n/localization.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "progress/analytics_progress.h"
#include "selling/pigment_lock_fill.h"
#include "selling/scene_calls.h"
#include "ui/common/ui_sprites.h"

namespace facet {
namespace {

void SetActive(engine::Node* n, bool active) {
    if (n)
        n->SetActive(active);
}

void SetText(engine::Text* text, std::string value) {
    if (text)
        text->SetText(value);
}

// When no sprite can be loaded for the path, the image keeps the one it had.
void ShowSprite(engine::Image* image, const std::string& path) {
    if (!image)
        return;
    if (engine::SpritePtr sprite = LoadUiSprite(path))
        image->SetSprite(sprite);
}

}  // namespace

void RewardPopup::Show() {
    scene_calls::OpenPopup(*node(), GetComponent<engine::Animator>());
    SceneServices::Current().PlaySound("reward");
}

// The lock icon is hidden along with the groups, so a pen reward that follows a pigment does not
// show a lock; the lock animation turns it on again when it is needed.
void RewardPopup::HideAllElements() {
    SetActive(penUnlocked, false);
    SetActive(pigmentPieceUnlocked, false);
    SetActive(pigmentUnlock, false);
    if (pigmentLockIcon)
        pigmentLockIcon->node()->SetActive(false);
}

// Opening comes first and the groups are sorted out in the same call, so a group left on by an
// earlier reward is gone before the new one is filled in.
void RewardPopup::BeginReward(OnClose onClose, engine::Node* group) {
    Show();
    hiding_ = false;
    _onClose = std::move(onClose);
    HideAllElements();
    SetActive(group, true);
}

void RewardPopup::ShowPenReward(PenDecorator* pen, OnClose onClose) {
    BeginReward(std::move(onClose), penUnlocked);
    // The popup is already open and the callback stored, so even without a pen the thanks button
    // still closes it and lets the flow go on. The pigment rewards treat a null pigment the same
    // way.
    if (!pen)
        return;
    SetText(rewardName, pen->UnlockLocalisedString);
    if (unlockPenInfo1)
        unlockPenInfo1->SetParameter("power", engine::NumberFormat::FormatGeneral(pen->Power));
    if (unlockPenInfo2) {
        // The label names the level that unlocks the pen after this one; with no next pen it gets
        // 0.
        const PenDecorator* next = Decorators::Instance().GetNextPen(pen);
        unlockPenInfo2->SetParameter("n", std::to_string(next ? next->UnlockLevel : 0));
    }
    ShowSprite(rewardIcon, "pen_icons/" + pen->IconName);
    // Copied to a local so that the delayed call captures the icon alone and not the popup. A null
    // icon is allowed: the effect is then played without a centre.
    engine::Image* icon = rewardIcon;
    SceneServices::WaitAndCall(kConfettiDelay,
                               [icon] { scene_calls::PlayEffectOn("Confetti", icon); });
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    analytics.AddToPenRewardNumber(1);
}

void RewardPopup::ShowPigmentIcon(const PigmentDecorator& pigment) {
    ShowSprite(rewardIcon, "pigment_icons/" + pigment.Name);
}

void RewardPopup::ShowPigmentPieceReward(PigmentDecorator* pigment, OnClose onClose) {
    BeginReward(std::move(onClose), pigmentPieceUnlocked);
    if (!pigment)
        return;
    SetText(rewardName, engine::Localization::Instance().Translate("PLUS_PIGMENT_PIECE"));
    SetText(pigmentPieceUnlockeInfo,
            std::to_string(pigment->CurrentPieces) + " / " + std::to_string(pigment->Pieces));
    ShowPigmentIcon(*pigment);
    StartLockAnimation(pigment);
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    analytics.AddToPigmentPieceRewardNumber(1);
}

void RewardPopup::ShowPigmentReward(PigmentDecorator* pigment, bool /*isFree*/, OnClose onClose) {
    BeginReward(std::move(onClose), pigmentUnlock);
    if (!pigment)
        return;
    SetText(rewardName, pigment->UnlockLocalisedString);
    ShowPigmentIcon(*pigment);
    StartLockAnimation(pigment);
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    analytics.AddToPigmentRewardNumber(1);
}

void RewardPopup::StartLockAnimation(PigmentDecorator* pigment) {
    // A second reward while one sweeps replaces it rather than letting two fight over the lock.
    StopRoutine(lockRoutine_);
    lockRoutine_ = StartRoutine(AnimatePigmentUnlocking(pigment));
}

engine::Routine RewardPopup::AnimatePigmentUnlocking(PigmentDecorator* pigment) {
    if (!pigmentLockIcon)
        co_return;
    pigmentLockIcon->node()->SetActive(true);
    // The sweep covers just the newest piece. With 2 of 4 pieces the fill starts at 1 − 1 ÷ 4 =
    // 0.75 and ends at 1 − 2 ÷ 4 = 0.5, at −0.25 per second, so it takes one second.
    const PigmentLockFill fill = PigmentLockFill::For(pigment->CurrentPieces, pigment->Pieces);
    float shown = fill.start;
    pigmentLockIcon->SetFillAmount(shown);
    // Holds the lock at its earlier state for a moment, so the player sees where the sweep starts.
    co_await engine::WaitSeconds{kLockPause};
    // Step clamps to the target, so the last frame lands on it exactly and the loop ends however
    // long that frame was.
    while (shown > fill.target) {
        shown = fill.Step(shown, engine::Time::deltaTime());
        pigmentLockIcon->SetFillAmount(shown);
        co_await engine::EndOfFrame{};
    }
    // Confetti marks a complete pigment only: 3 of 4 pieces end quietly, 4 of 4 end with the
    // effect.
    if (pigment->CurrentPieces >= pigment->Pieces)
        scene_calls::PlayEffectOn("Confetti", rewardIcon);
}

void RewardPopup::OnThanksClick() {
    Hide();
}

void RewardPopup::Hide() {
    // The button stays tappable while the popup closes; a second tap must not run the caller's
    // next step twice (it would load two pictures).
    if (hiding_)
        return;
    hiding_ = true;
    scene_calls::Play(GetComponent<engine::Animator>(), "popup_hide");
    // The node stays active for the delay so the closing animation can be seen. The callback comes
    // last, when the popup is already off the screen, and an empty one is skipped.
    SceneServices::WaitAndCall(kHideSeconds, [this] {
        hiding_ = false;
        node()->SetActive(false);
        if (_onClose)
            _onClose();
    });
}

// Points a cloned popup at the clone's own nodes. A new scene pointer added to the class needs a
// line here too, or the copy would go on driving the original's node.
void RewardPopup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rewardName);
    map.Remap(penUnlocked);
    map.Remap(pigmentPieceUnlocked);
    map.Remap(pigmentUnlock);
    map.Remap(unlockPenInfo1);
    map.Remap(unlockPenInfo2);
    map.Remap(pigmentPieceUnlockeInfo);
    map.Remap(rewardIcon);
    map.Remap(pigmentLockIcon);
}

void LevelUpPopup::Show() {
    node()->SetActive(true);
    if (_popupContent) {
        // Scaled to nothing before the state plays, so the content is not seen at full size ahead
        // of its animation.
        _popupContent->node()->SetLocalScale({0.0f, 0.0f, 0.0f});
        _popupContent->Play("LevelUpShow");
    }
}

void LevelUpPopup::Hide() {
    node()->SetActive(false);
}

void LevelUpPopup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_popupContent);
}

}  // namespace facet
