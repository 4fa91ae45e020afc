#pragma once
// The calls the game's spine makes into panels that are built by their own parts: the
// offline-earnings popup, the bonus, the sell screen, the chapters screen, the upgrades panel
// and the interface effects. Each panel installs its calls when it wakes (its builder may do it
// too); until then every call does nothing and every question answers with the plain default,
// so the game runs with any subset of panels in the scene.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/vec3.h"

namespace facet::engine {
class RectTransform;
}

namespace facet {

class PanelSeams {
  public:
    // AwayPopup::Show(seconds away).
    std::function<void(float)> awayPopupShow;
    // Bonus::shouldShow() and Bonus::Show(). Default: never.
    std::function<bool()> bonusShouldShow;
    std::function<void()> bonusShow;
    // SellPicture::Hide() and SellPicture::AllowTouchRotation (default true).
    std::function<void()> sellPictureHide;
    std::function<bool()> sellPictureAllowTouchRotation;
    // ChaptersScene::Init() and Show().
    std::function<void()> chaptersInit;
    std::function<void()> chaptersShow;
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

    static PanelSeams& Current();
    // Every call back to its default (a new scene, tests).
    static void Reset();

    void AwayPopupShow(float seconds) const;
    bool BonusShouldShow() const;
    void BonusShow() const;
    void SellPictureHide() const;
    bool SellPictureAllowTouchRotation() const;
    void ChaptersInit() const;
    void ChaptersShow() const;
    void PlaceScrollerSoPenIsVisible() const;
    void PlaceScrollerSoSpeedIsVisible() const;
    void DisableScrolling() const;
    void EnableScrolling() const;
    engine::Vec3 PenValueTextPosition() const;
    engine::Vec3 SpeedValueTextPosition() const;
    void PlayEffect(std::string_view name, engine::RectTransform* center) const;
};

}  // namespace facet
