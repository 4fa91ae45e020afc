/*
 * Runs the bonus button from the decision to show it until it is tapped or times out. The game
 * reaches it through two handlers in the scene services: one advances the countdown and decides,
 * the other shows the button. Once shown, Update drains the ring and hides the button when its
 * time is up, while a tap picks a message and an amount and passes them to the bonus popup.
 */
#include "selling/bonus.h"

#include <algorithm>
#include <string>

#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/system_language.h"
#include "engine/l10n/localization.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "host/send_msg_android_util.h"
#include "picture/utils_geometry.h"
#include "progress/user_progress.h"
#include "selling/bonus_popup.h"
#include "selling/bonus_rules.h"
#include "ui/hud/hud.h"

namespace facet {

void Bonus::Awake() {
    InstallSeams();
}

void Bonus::InstallSeams() {
    // The handlers hold a ComponentRef rather than a plain pointer: once the button is gone, get()
    // gives null, so one answers false and the other does nothing.
    engine::ComponentRef<Bonus> self(this);
    SceneServices& seams = SceneServices::Current();
    seams.bonusShouldShow = [self] {
        Bonus* bonus = self.get();
        return bonus != nullptr && bonus->shouldShow();
    };
    seams.bonusShow = [self] {
        if (Bonus* bonus = self.get())
            bonus->Show();
    };
}

void Bonus::OnDestroy() {
    SceneServices& seams = SceneServices::Current();
    seams.bonusShouldShow = nullptr;
    seams.bonusShow = nullptr;
}

// This is more than a query: Decide takes the frame time off timeBeforeBonusDecision, so a second
// call in the same frame would make the countdown run twice as fast. At 0.02 seconds a frame, the
// initial 10 seconds take about 500 calls.
bool Bonus::shouldShow() {
    const AdsManager& ads = AdsManager::Instance();
    bonus_rules::DecisionSettings settings;
    settings.interval = ads.config_bonus_interval;
    settings.probability = ads.config_bonus_probability;
    settings.firstLevel = ads.config_bonus_first_level;
    settings.freeLimit = ads.config_free_bonus_count;
    bonus_rules::DecisionState state;
    state.buttonVisible = IsVisible();
    // The count goes up when the popup opens, so a button that times out untapped uses up none of
    // the limit.
    state.freeCount = UserProgress::Instance().FreeBonusCount();
    GameController* game = GameController::Instance();
    const PictureDef* pic =
        game != nullptr && game->picture != nullptr ? game->picture->PicDef : nullptr;
    // Without a picture the position counts as 0, which rules a bonus out whenever the configured
    // first level is above 0.
    state.pictureIndex = pic != nullptr ? pic->IndexInGame : 0;
    return bonus_rules::Decide(timeBeforeBonusDecision, settings, state, engine::Time::deltaTime(),
                               [](int percent) { return Utils::probability(percent); });
}

void Bonus::Show() {
    node()->SetActive(true);
    // The last showing may have left this at or past showTime, and the next Update would then hide
    // the button at once.
    visibleTime = 0.0f;
    if (progress != nullptr)
        progress->SetFillAmount(1.0f);
}

void Bonus::Hide() {
    node()->SetActive(false);
}

bool Bonus::IsVisible() const {
    return node()->activeSelf();
}

void Bonus::Update() {
    visibleTime += engine::Time::deltaTime();
    // One second into the default five, the ring is at 1 - 1/5 = 0.8. The clamp covers the last
    // frame, which can overshoot showTime.
    if (progress != nullptr)
        progress->SetFillAmount(std::max(0.0f, 1.0f - visibleTime / showTime));
    if (showTime <= visibleTime)
        Hide();
}

void Bonus::OnClick() {
    Hide();
    const bool chinese =
        bonus_rules::UseChinese(engine::IsChinese(engine::SystemLocale::Language()),
                                engine::Localization::Instance().CurrentLanguage());
    const int index = engine::Random::Global().Range(0, bonus_rules::kMessageCount);
    const std::string message(bonus_rules::Message(index, chinese));
    const float factor = engine::Random::Global().Range(bonus_rules::kAmountFactorMin,
                                                        bonus_rules::kAmountFactorMax);
    const double amount = bonus_rules::Amount(Upgrades::Instance().getMedianPrice(), factor);
    if (HUD* hud = HUD::Instance(); hud != nullptr && hud->bonusPopup != nullptr)
        hud->bonusPopup->Show(message, amount);
    if (SendMsgAndroidUtil* host = SendMsgAndroidUtil::Instance())
        host->ClickOpenUIBtn("BonusPanel", true);
}

}  // namespace facet
