/*
 * Passes calls on to whatever the panels have installed, through one shared table of function
 * slots. Calls without an answer go through a helper that skips an empty slot; questions test
 * their slot themselves and fall back to a fixed answer. Delayed calls use no slot and go straight
 * to the game controller.
 */
#include "game/scene_services.h"

#include <utility>

#include "game/game_controller.h"

namespace facet {

SceneServices& SceneServices::Current() {
    static SceneServices services;
    return services;
}

void SceneServices::Reset() {
    // Assigns over the object rather than replacing it, so a reference from Current() stays valid
    // and sees the emptied slots.
    Current() = SceneServices{};
}

namespace {
template <typename F, typename... Args>
void CallIfSet(const F& f, Args&&... args) {
    // Calling an empty std::function throws std::bad_function_call; this test is what lets the
    // scene run without the panel.
    if (f)
        f(std::forward<Args>(args)...);
}
}  // namespace

void SceneServices::PlaySound(std::string_view name) const {
    CallIfSet(playSound, name);
}

void SceneServices::WaitAndCall(float seconds, Callback callback) {
    // Without a controller the callback is dropped, not run at once.
    if (GameController* controller = GameController::Instance())
        controller->WaitAndCall(seconds, std::move(callback));
}

void SceneServices::AwayPopupShow(float seconds) const {
    CallIfSet(awayPopupShow, seconds);
}
bool SceneServices::BonusShouldShow() const {
    return bonusShouldShow ? bonusShouldShow() : false;
}
void SceneServices::BonusShow() const {
    CallIfSet(bonusShow);
}
void SceneServices::SellPictureHide() const {
    CallIfSet(sellPictureHide);
}
bool SceneServices::SellPictureAllowTouchRotation() const {
    // True when nothing is installed: TouchControls asks every frame, and a false would stop the
    // picture from spinning.
    return sellPictureAllowTouchRotation ? sellPictureAllowTouchRotation() : true;
}
void SceneServices::SellPictureApplyPigment(PigmentDecorator* pigment) const {
    CallIfSet(sellPictureApplyPigment, pigment);
}
bool SceneServices::SellPictureSaveSharePicture(PolyPicture* picture,
                                                const std::string& path) const {
    return sellPictureSaveSharePicture ? sellPictureSaveSharePicture(picture, path) : false;
}
void SceneServices::RewardPopupShowPigment(PigmentDecorator* pigment, bool isFree,
                                           Callback onClose) const {
    // With no popup installed onClose is dropped too and never runs.
    CallIfSet(rewardPopupShowPigment, pigment, isFree, std::move(onClose));
}
void SceneServices::ChaptersInit() const {
    CallIfSet(chaptersInit);
}
void SceneServices::ChaptersShow() const {
    CallIfSet(chaptersShow);
}
void SceneServices::TopPanelStartDrawNewPicture() const {
    CallIfSet(topPanelStartDrawNewPicture);
}
void SceneServices::PlaceScrollerSoPenIsVisible() const {
    CallIfSet(placeScrollerSoPenIsVisible);
}
void SceneServices::PlaceScrollerSoSpeedIsVisible() const {
    CallIfSet(placeScrollerSoSpeedIsVisible);
}
void SceneServices::DisableScrolling() const {
    CallIfSet(disableScrolling);
}
void SceneServices::EnableScrolling() const {
    CallIfSet(enableScrolling);
}
engine::Vec3 SceneServices::PenValueTextPosition() const {
    return penValueTextPosition ? penValueTextPosition() : engine::Vec3{};
}
engine::Vec3 SceneServices::SpeedValueTextPosition() const {
    return speedValueTextPosition ? speedValueTextPosition() : engine::Vec3{};
}
void SceneServices::PlayEffect(std::string_view name, engine::RectTransform* center) const {
    CallIfSet(playEffect, name, center);
}

}  // namespace facet
