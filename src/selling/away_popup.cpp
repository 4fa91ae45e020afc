/*
 * Offers the money earned while the player was away and pays it out once. The scene services call
 * Show with the seconds away; it fixes the amount, and either button then leads to DoCollectMoney,
 * which pays and schedules Hide. The collected flag links these steps: Show clears it and the
 * first payment sets it.
 */
#include "selling/away_popup.h"

#include "economy/money_text.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene_services.h"
#include "host/send_msg_android_util.h"
#include "progress/user_progress.h"
#include "selling/sale_rules.h"
#include "selling/scene_calls.h"

namespace facet {

void AwayPopup::Awake() {
    InstallSeams();
}

void AwayPopup::InstallSeams() {
    SceneServices::Current().awayPopupShow = [this](float seconds) { Show(seconds); };
}

engine::Animator* AwayPopup::PopupAnimator() const {
    return GetComponent<engine::Animator>();
}

// The installed handler captures this object, so it must not outlive it.
void AwayPopup::OnDestroy() {
    SceneServices::Current().awayPopupShow = nullptr;
}

double AwayPopup::GetAwayEarnings(float awayTimeInSeconds) const {
    Upgrades& upgrades = Upgrades::Instance();
    return SaleRules::AwayEarnings(awayTimeInSeconds, upgrades.getRewardPerSecond(),
                                   upgrades.Offline.getCurrentValue());
}

void AwayPopup::Show(float awayTimeInSeconds) {
    // 59.9 seconds returns here with the popup's state untouched; exactly 60 opens it.
    if (awayTimeInSeconds < kMinAwaySeconds)
        return;
    collected = false;
    scene_calls::OpenPopup(*node(), PopupAnimator());
    // The amount is worked out once per opening, so both buttons pay from the figure on display
    // even if upgrades change meanwhile.
    _toCollect = GetAwayEarnings(awayTimeInSeconds);
    if (earnings)
        if (auto* label = earnings->GetComponent<engine::LocalizedLabel>())
            label->SetParameter("earnings", Utils::getMoneyStringShort(_toCollect));
    if (doubleItButton)
        doubleItButton->node()->SetActive(true);
}

void AwayPopup::OnCollectClick() {
    DoCollectMoney(_toCollect, collectButton);
}

void AwayPopup::OnDoubleItClick() {
    // Without a bridge nothing happens, and the popup stays open for a plain collect.
    SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
    if (!bridge)
        return;
    // The bridge keeps the first callback of a type for good, so it reads the amount when the
    // reward arrives rather than capturing today's.
    bridge->ClickWatchAdBtn("DoubleIt",
                            [this] { DoCollectMoney(_toCollect * 2.0, doubleItButton); });
}

void AwayPopup::DoCollectMoney(double amount, engine::Button* button) {
    if (collected)
        return;
    // Set before the delayed close, because the buttons can still be pressed and a video reward
    // can still arrive while the popup is up.
    collected = true;
    scene_calls::PlayEffectOn("Coins", button);
    SceneServices::Current().PlaySound("upgrade");
    UserProgress::Instance().Money += amount;
    // Hide starts after 2 seconds and switches the node off 0.5 later, about 2.5 seconds after the
    // payment.
    SceneServices::WaitAndCall(kCloseDelay, [this] { Hide(); });
}

void AwayPopup::Hide() {
    scene_calls::Play(PopupAnimator(), "popup_hide");
    // The node has to stay active until the closing animation has had its time.
    SceneServices::WaitAndCall(kHideSeconds, [this] {
        node()->SetActive(false);
        promoShown = false;
    });
}

void AwayPopup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(earnings);
    map.Remap(doubleItButton);
    map.Remap(collectButton);
    map.Remap(CrossPromoPlaceholder);
}

}  // namespace facet
