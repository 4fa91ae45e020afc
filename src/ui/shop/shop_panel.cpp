/*
 * Runs the shop: slides it in and out, sends purchases to the host as video requests, and gives
 * out the goods when the host calls back. A tap goes through AskForVideo, which takes a member
 * function as the grant; that grant changes UserProgress and may toggle the panel through
 * OnShowOrHide. Update reads the stored progress every frame, so a bought bundle shows in its row
 * without any further call. The badge follows BadgeShown until an opening marks the tutorial as
 * shown.
 */
#include "ui/shop/shop_panel.h"

#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "catalogue/pigment_decorator.h"
#include "drawing/poly_picture.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localization.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "ui/common/text_keys.h"
#include "ui/common/ui_calls.h"
#include "ui/hud/hud.h"
#include "ui/settings/settings_panel.h"

namespace facet {

namespace {
const engine::Color kDimmed{1.0f, 1.0f, 1.0f, 0.2f};

void SetText(engine::Text* text, std::string_view value) {
    if (text != nullptr)
        text->SetText(value);
}

// A taken offer stays in the list at a fifth of its opacity and loses its buy button.
void ShowOffer(bool taken, engine::Image* image, engine::Text* title, engine::Node* buy) {
    const engine::Color c = taken ? kDimmed : engine::Color::White();
    if (image != nullptr)
        image->SetColor(c);
    if (title != nullptr)
        title->SetColor(c);
    ui_calls::SetActive(buy, !taken);
}

bool SettingsOpen() {
    HUD* hud = HUD::Instance();
    return hud != nullptr && hud->settingsPanel != nullptr && hud->settingsPanel->IsOpen;
}
}  // namespace

engine::Animator* ShopPanel::Anim() const {
    return GetComponent<engine::Animator>();
}

engine::Animator* ShopPanel::NoAdsAnim() const {
    return noads != nullptr ? noads->GetComponent<engine::Animator>() : nullptr;
}

void ShopPanel::Start() {
    // These strings repeat kPack1Crystals to kPack3Crystals by hand; change both together, or the
    // shop shows one amount and grants another.
    SetText(pack1Value, "240");
    SetText(pack2Value, "720");
    SetText(pack3Value, "1340");
    // The price line of every offer that is paid for by watching a video.
    const std::string videoPrice =
        engine::Localization::Instance().Translate(ui::text_keys::kShopVideoPrice);
    SetText(superBundlePrice, videoPrice);
    SetText(pack1Price, videoPrice);
    SetText(pack2Price, videoPrice);
    SetText(pack3Price, videoPrice);
    SetText(removeAdsPrice, "?");
}

bool ShopPanel::BadgeShown() const {
    if (UserProgress::Instance().ShopTutorialShown())
        return false;
    GameController* game = GameController::Instance();
    const PictureDef* pic =
        game != nullptr && game->picture != nullptr ? game->picture->PicDef : nullptr;
    // No picture counts as index 0. With a threshold of 3, index 2 gives no badge and index 3
    // does.
    const int index = pic != nullptr ? pic->IndexInGame : 0;
    return index >= AdsManager::Instance().config_no_ads_tutorial;
}

void ShopPanel::Update() {
    UserProgress& progress = UserProgress::Instance();
    ShowOffer(progress.NoAds(), noads, noads_title, noads_buy);
    ShowOffer(progress.SuperBundleBought(), superBundle, superBundle_title, superBundle_buy);
    const bool badge = BadgeShown();
    ui_calls::SetActive(notification, badge);
    // Plays only on the step from hidden to shown; without badgeShown_ the clip would be started
    // anew every frame.
    if (badge && !badgeShown_)
        if (engine::Animator* anim = Anim())
            anim->Play("notification");
    badgeShown_ = badge;
}

void ShopPanel::OnShowOrHide() {
    // Picked by the state before the flip below.
    if (engine::Animator* anim = Anim())
        anim->Play(_isOpen ? "shop_hide" : "shop_show");
    _isOpen = !_isOpen;
    ui_calls::SetActive(icon, !_isOpen);
    ui_calls::SetActive(iconOpened, _isOpen);
    if (_isOpen)
        ui_calls::PlaceUnderTopPanelBg(*node());
    ui_calls::SetTouchToCloseArea(*node(), _isOpen);
    SceneServices::Current().PlaySound("menu");
    if (!_isOpen)
        return;
    engine::Animator* noAdsAnim = NoAdsAnim();
    // Marking the tutorial shown makes BadgeShown false, so the next Update hides the badge and
    // later openings take the idle branch. At half speed the 0.8 s pulse lasts 1.6 s.
    if (BadgeShown()) {
        UserProgress::Instance().ShopTutorialShown(true);
        if (noAdsAnim != nullptr) {
            noAdsAnim->SetSpeed(0.5f);
            noAdsAnim->Play("no_ads_tutorial2");
        }
    } else if (noAdsAnim != nullptr) {
        noAdsAnim->Play("no_ads_idle");
    }
}

void ShopPanel::OnOpenClick() {
    OnShowOrHide();
    AnalyticsProgress& counters = AnalyticsProgress::Instance();
    counters.AddToShopButtonUseNumber(1);
    ui_calls::ReportOpenUI("ShopPanel", true);
}

void ShopPanel::OnCloseClick() {
    OnShowOrHide();
    // The host has always been told "ShowPanel" on closing; it keys its reports on that name.
    ui_calls::ReportOpenUI("ShowPanel", false);
}

void ShopPanel::AskForVideo(std::string_view offer, void (ShopPanel::*grant)()) {
    SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance();
    if (host == nullptr)
        return;
    // The answer may come after the panel is gone; the ref then yields null and nothing is
    // granted, where a raw pointer would dangle.
    engine::ComponentRef<ShopPanel> self(this);
    host->ClickWatchAdBtn(offer, [self, grant] {
        if (ShopPanel* shop = self.get())
            (shop->*grant)();
    });
}

void ShopPanel::OnSuperBundle() {
    AskForVideo("OnSuperBundle", &ShopPanel::OnSuperBundleBought);
}
void ShopPanel::OnPack1() {
    AskForVideo("OnPack1", &ShopPanel::OnPack1Bought);
}
void ShopPanel::OnPack2() {
    AskForVideo("OnPack2", &ShopPanel::OnPack2Bought);
}
void ShopPanel::OnPack3() {
    AskForVideo("OnPack3", &ShopPanel::OnPack3Bought);
}

void ShopPanel::AddCrystalsAndClose(int crystals) {
    UserProgress& progress = UserProgress::Instance();
    progress.AddToCrystalsCount(crystals);
    // OnShowOrHide is a toggle, so it closes the panel only if it is open at this point.
    OnShowOrHide();
}

void ShopPanel::OnSuperBundleBought() {
    UserProgress::Instance().SuperBundleBought(true);
    Decorators& decorators = Decorators::Instance();
    // A name for which no pigment is found is passed over, and the others still unlock.
    for (std::string_view name : kSuperBundlePigments)
        if (PigmentDecorator* pigment = decorators.getPigmentByName(name))
            pigment->ForceUnlock();
    // The shop is left as it is while the settings panel is open.
    if (!SettingsOpen())
        OnShowOrHide();
}

void ShopPanel::OnRemoveAdsBought() {
    UserProgress::Instance().NoAds(true);
    AdsManager::Instance().HideBanner();
    if (HUD* hud = HUD::Instance())
        hud->UpdateUIForNoAds();
    if (!SettingsOpen())
        OnShowOrHide();
}

}  // namespace facet
