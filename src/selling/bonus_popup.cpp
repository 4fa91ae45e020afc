/*
 * Presents one bonus and pays it at most once. Show counts the popup, stores the amount and
 * chooses between the free and the video button; both end in DoCollect, which pays and later calls
 * Hide. Delayed and video callbacks hold a ComponentRef, so they do nothing if the popup has gone
 * by then.
 */
#include "selling/bonus_popup.h"

#include "economy/money_text.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localization.h"
#include "engine/l10n/text_template.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "ui/common/text_keys.h"
#include "ui/hud/hud_nodes.h"

namespace facet {

void BonusPopup::Show(const std::string& messageText, double toCollect) {
    collected = false;
    UserProgress& progress = UserProgress::Instance();
    // Counted before the comparison below, so n includes this popup. With a limit of 3, the third
    // popup has n = 3 and still offers the free button; a fourth would offer the video.
    progress.AddToFreeBonusCount(1);
    const int n = progress.FreeBonusCount();
    const int c = AdsManager::Instance().config_free_bonus_count;
    node()->SetActive(true);
    // Nothing in this method scales the content back up; that is left to the "popup_show"
    // animation.
    if (engine::Node* content = node()->Find(hud_nodes::kContent))
        content->SetLocalScale(engine::Vec3{0.0f, 0.0f, 0.0f});
    if (auto* anim = GetComponent<engine::Animator>())
        anim->Play("popup_show");
    _toCollect = toCollect;
    if (message != nullptr)
        message->SetText(messageText);
    if (earnings != nullptr)
        earnings->SetText(engine::FillTemplate(
            engine::Localization::Instance().Translate(ui::text_keys::kBonusEarnings),
            {{"amount", Utils::getMoneyStringShort(_toCollect)}}));
    if (collect != nullptr)
        collect->node()->SetActive(c >= n);
    if (collectForAd != nullptr)
        collectForAd->node()->SetActive(c < n);
}

void BonusPopup::Hide() {
    if (auto* anim = GetComponent<engine::Animator>())
        anim->Play("popup_hide");
    engine::ComponentRef<BonusPopup> self(this);
    SceneServices::WaitAndCall(kHideSeconds, [self] {
        if (BonusPopup* popup = self.get())
            popup->node()->SetActive(false);
    });
}

void BonusPopup::OnCollectClick() {
    DoCollect(_toCollect, MoneyReason::Bonus);
}

void BonusPopup::OnCollectForAdClick() {
    AnalyticsProgress& counters = AnalyticsProgress::Instance();
    // Zero means no level recorded yet, so only the first tap is kept. It is recorded before the
    // video is requested, whether or not a reward follows.
    if (counters.FirstBonusRewardedLevel() == 0)
        if (GameController* game = GameController::Instance())
            counters.FirstBonusRewardedLevel(game->CurrentLevelNumber());
    engine::ComponentRef<BonusPopup> self(this);
    // The ad configuration never shows a video in this build, so this pays nothing.
    AdsManager::Instance().ShowRewarded([self] {
        if (BonusPopup* popup = self.get())
            popup->DoCollect(popup->_toCollect, MoneyReason::BonusForVideo);
    });
}

// Closes without paying, yet the popup still counts towards the free limit.
void BonusPopup::OnTapOutsidePopup() {
    Hide();
}

void BonusPopup::DoCollect(double toCollect, MoneyReason reason) {
    if (collected)
        return;
    // Guards against a second tap during the 2 seconds before Hide and the 0.5 seconds it takes.
    collected = true;
    SceneServices::Current().PlayEffect(
        "Coins", collect != nullptr ? collect->GetComponent<engine::RectTransform>() : nullptr);
    SceneServices::Current().PlaySound("upgrade");
    UserProgress::Instance().Earn(toCollect, reason);
    engine::ComponentRef<BonusPopup> self(this);
    SceneServices::WaitAndCall(kCloseAfterCollectSeconds, [self] {
        if (BonusPopup* popup = self.get())
            popup->Hide();
    });
}

}  // namespace facet
