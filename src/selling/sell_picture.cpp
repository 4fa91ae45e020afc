#include "selling/sell_picture.h"

#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "drawing/drawing_context.h"
#include "drawing/poly_picture.h"
#include "economy/money_text.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/core/quat.h"
#include "engine/core/time.h"
#include "engine/device/vibration.h"
#include "engine/l10n/localization.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "selling/hud_links.h"
#include "selling/pigment_materials.h"
#include "selling/sale_rules.h"
#include "selling/scene_calls.h"

namespace facet {

void SellPicture::Awake() {
    DrawingContext::Current().openSellScreen = [this](PolyPicture& pic) { Show(pic); };
    SceneServices& seams = SceneServices::Current();
    seams.sellPictureHide = [this] { Hide(); };
    seams.sellPictureAllowTouchRotation = [this] { return AllowTouchRotation; };
}

void SellPicture::OnDestroy() {
    DrawingContext::Current().openSellScreen = nullptr;
    SceneServices& seams = SceneServices::Current();
    seams.sellPictureHide = nullptr;
    seams.sellPictureAllowTouchRotation = nullptr;
}

void SellPicture::Start() {
    animator = GetComponent<engine::Animator>();
    // Made here rather than by the scene: the catalogue must not be read before the game's
    // translator is in place, or the pigments' names would keep their keys.
    if (PigmentMaterials.empty())
        PigmentMaterials = MakePigmentMaterials(Decorators::Instance());
    BuildPigmentStrip();
    if (amazingText)
        amazingText->node()->SetActive(false);
    node()->SetActive(false);
}

void SellPicture::Update() {
    if (DoubleSellDisabled)
        DoubleSellDisabled->SetActive(!AdsManager::Instance().CanWeShowRewarded());
}

PolyPicture* SellPicture::CurrentPicture() const {
    if (GameController* controller = GameController::Instance(); controller && controller->picture)
        return controller->picture;
    return world().FindComponentOfType<PolyPicture>();
}

void SellPicture::Show(PolyPicture& pic) {
    _usedPigment = nullptr;
    saleRunning_ = false;
    AllowTouchRotation = false;
    const float penPower =
        Decorators::Instance().CurrentPen() ? Decorators::Instance().CurrentPen()->Power : 0.0f;
    Upgrades& upgrades = Upgrades::Instance();
    _startPrice = _currentPrice =
        SaleRules::Price(pic.getAllPolygonsArea(), upgrades.Reward.getCurrentValue(),
                         upgrades.Sell.getCurrentValue(), penPower);
    if (!UserProgress::Instance().VibroOff())
        engine::Vibration::Vibrate();
    hud_links::HideBonus();
    // One thing in front at a time: the sell screen takes the screen, so a tools, settings or
    // shop panel left open while the last strokes went in slides away instead of staying
    // half covered by the strip and the buttons.
    hud_links::CloseSlideInPanels();
    hud_links::PlayHudState("hide_draw_ui");
    node()->SetActive(true);
    if (animator) {
        animator->Play("show_sell_ui");
        animator->SetSpeed(0.0f);  // held at its first frame until the sell interface shows
        // Posed now: this frame draws before the animator's own step and would otherwise flash
        // the buttons and counters where the last sale left them.
        animator->Evaluate();
    }
    hud_links::DisableTouches();
    StartRoutine(PictureCompleteAnimation());
}

engine::Routine SellPicture::TurnToFront(PolyPicture* picture, float seconds) {
    if (!picture)
        co_return;
    engine::Node* target = picture->node();
    const engine::Quat start = target->rotation();
    const engine::Quat end = engine::Quat::Identity();
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += engine::Time::deltaTime();
        target->SetRotation(engine::Quat::Slerp(start, end, elapsed / seconds));
        co_await engine::EndOfFrame{};
    }
}

engine::Routine SellPicture::PictureCompleteAnimation() {
    PolyPicture* picture = CurrentPicture();
    co_await TurnToFront(picture, kRotationSeconds);
    if (amazingText)
        amazingText->node()->SetActive(false);
    if (picture && picture->PicDef)
        ShowAmazing(engine::Localization::Instance().Translate(
            SaleRules::RatingKey(picture->DrawTime, picture->PicDef->MaxDrawingTime)));
    const float duration = SaleRules::CompleteAnimationDuration(
        picture ? picture->PictureTriangles.size() : 0, MinCompleteAnimationTime,
        MaxCompleteAnimationTime, CompleteAnimationTimeK);
    if (picture)
        picture->StartRoutine(
            picture->CompleteAnimation(duration, duration * CompleteAnimationTriangleK));
    co_await engine::WaitSeconds{duration + ShowSellUIDelay};
    ShowSellUI();
    hud_links::EnableTouches();
}

void SellPicture::ShowAmazing(std::string_view text) {
    if (amazingText) {
        amazingText->SetText(text);
        amazingText->node()->SetActive(true);
        amazingText->node()->SetLocalScale({0.0f, 0.0f, 0.0f});
        scene_calls::Play(amazingText->GetComponent<engine::Animator>(), "amazing");
    }
    if (SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance())
        bridge->GameOver();
}

void SellPicture::SetPriceText() {
    if (SellPrice)
        SellPrice->SetParameter("price", Utils::getMoneyStringShort(_currentPrice));
}

void SellPicture::ShowSellUI() {
    AllowTouchRotation = true;
    if (amazingText)
        amazingText->node()->SetActive(false);
    if (animator)
        animator->SetSpeed(1.0f);
    SetPriceText();
    if (DoubleSellDisabled)
        DoubleSellDisabled->SetActive(!AdsManager::Instance().CanWeShowRewarded());

    Decorators& decorators = Decorators::Instance();
    if (decorators.IsAtLeastOnePigmentPieceUnlocked()) {
        if (PigmentsScroll)
            PigmentsScroll->node()->SetActive(true);
        if (AllButtons)
            AllButtons->SetAnchoredPosition(kButtonsWithStrip);
        SortPigments();
        ChoosePigmentsPowers();
        if (AllButtons)
            AllButtons->node()->SetAsLastSibling();
    } else {
        if (PigmentsScroll)
            PigmentsScroll->node()->SetActive(false);
        if (AllButtons)
            AllButtons->SetAnchoredPosition(kButtonsWithoutStrip);
    }

    if (TutorialHand) {
        TutorialHand->SetActive(false);
        if (decorators.IsAtLeastOnePigmentUnlocked() &&
            !UserProgress::Instance().UsePigmentTutorialShown()) {
            TutorialHand->SetActive(true);
            TutorialHand->SetAsLastSibling();
            if (PigmentsScroll)
                PigmentsScroll->node()->SetAsLastSibling();
        }
    }
}

void SellPicture::OnSellPicture() {
    if (saleRunning_ || !isActiveAndEnabled())
        return;
    StartRoutine(DoSellPicture(
        _currentPrice, SellPrice ? SellPrice->GetComponent<engine::RectTransform>() : nullptr));
}

void SellPicture::OnDoubleSellPicture() {
    AnalyticsProgress& analytics = AnalyticsProgress::Instance();
    if (analytics.FirstSaleRewardedLevel() == 0)
        if (GameController* controller = GameController::Instance())
            analytics.FirstSaleRewardedLevel(controller->CurrentLevelNumber());
    SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance();
    if (!bridge)
        return;
    // The bridge keeps this first callback for every later double sale, so it reads the price
    // when the reward arrives. A reward that arrives after the picture was already sold (or
    // while a sale runs) must not sell it a second time.
    bridge->ClickWatchAdBtn("DoubleSellPicture", [this] {
        if (saleRunning_ || !isActiveAndEnabled())
            return;
        StartRoutine(DoSellPicture(
            2.0f * _currentPrice,
            DoubleSell ? DoubleSell->GetComponent<engine::RectTransform>() : nullptr));
    });
}

void SellPicture::Hide() {
    hud_links::ShowDrawUI();
    AllowTouchRotation = true;
    hud_links::SetIconCameraActive(false);
    node()->SetActive(false);
}

}  // namespace facet
