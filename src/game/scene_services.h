#pragma once
// The services the scene offers to the game's code, in one place: the interface sounds, the
// game controller's delayed calls, and the calls into panels that are built by their own parts
// (the offline-earnings popup, the bonus, the sell screen, the reward popup, the chapters screen,
// the top bar, the upgrades panel and the interface effects). The game's spine and the screens
// below a panel's folder reach it only through here, so no folder needs one above it.
//
// Each panel installs its calls when it wakes (its builder may do it too); until then every
// call does nothing and every question answers with the plain default, so the game runs with
// any subset of panels in the scene.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/vec3.h"

namespace facet::engine {
class RectTransform;
}

namespace facet {

class PigmentDecorator;
class PolyPicture;

class SceneServices {
  public:
    using Callback = std::function<void()>;

    // SoundManager::Play(name), installed while the scene's sound player is awake.
    std::function<void(std::string_view)> playSound;
    // AwayPopup::Show(seconds away).
    std::function<void(float)> awayPopupShow;
    // Bonus::shouldShow() and Bonus::Show(). Default: never.
    std::function<bool()> bonusShouldShow;
    std::function<void()> bonusShow;
    // SellPicture::Hide() and SellPicture::AllowTouchRotation (default true).
    std::function<void()> sellPictureHide;
    std::function<bool()> sellPictureAllowTouchRotation;
    // SellPicture::ApplyPigment(pigment) and SellPicture::SaveSharePicture(picture, path, 0, 1)
    // (default: nothing written).
    std::function<void(PigmentDecorator*)> sellPictureApplyPigment;
    std::function<bool(PolyPicture*, const std::string&)> sellPictureSaveSharePicture;
    // RewardPopup::ShowPigmentReward(pigment, isFree, onClose).
    std::function<void(PigmentDecorator*, bool, Callback)> rewardPopupShowPigment;
    // ChaptersScene::Init() and Show().
    std::function<void()> chaptersInit;
    std::function<void()> chaptersShow;
    // TopPanel::OnStartDrawNewPicture().
    std::function<void()> topPanelStartDrawNewPicture;
    // The upgrades panel's tutorial helpers; the positions are the world positions of the pens
    // and speed value texts (default: the origin).
    std::function<void()> placeScrollerSoPenIsVisible;
    std::function<void()> placeScrollerSoSpeedIsVisible;
    std::function<void()> disableScrolling;
    std::function<void()> enableScrolling;
    std::function<engine::Vec3()> penValueTextPosition;
    std::function<engine::Vec3()> speedValueTextPosition;
    // UIEffects::PlayEffect(name, centre).
    std::function<void(std::string_view, engine::RectTransform*)> playEffect;

    static SceneServices& Current();
    // Every call back to its default (a new scene, tests).
    static void Reset();

    void PlaySound(std::string_view name) const;
    // Runs `callback` once after `seconds` of game time (at the end of this frame for 0), on the
    // game controller. Without a game controller it never runs.
    static void WaitAndCall(float seconds, Callback callback);

    void AwayPopupShow(float seconds) const;
    bool BonusShouldShow() const;
    void BonusShow() const;
    void SellPictureHide() const;
    bool SellPictureAllowTouchRotation() const;
    void SellPictureApplyPigment(PigmentDecorator* pigment) const;
    bool SellPictureSaveSharePicture(PolyPicture* picture, const std::string& path) const;
    void RewardPopupShowPigment(PigmentDecorator* pigment, bool isFree, Callback onClose) const;
    void ChaptersInit() const;
    void ChaptersShow() const;
    void TopPanelStartDrawNewPicture() const;
    void PlaceScrollerSoPenIsVisible() const;
    void PlaceScrollerSoSpeedIsVisible() const;
    void DisableScrolling() const;
    void EnableScrolling() const;
    engine::Vec3 PenValueTextPosition() const;
    engine::Vec3 SpeedValueTextPosition() const;
    void PlayEffect(std::string_view name, engine::RectTransform* center) const;
};

}  // namespace facet
