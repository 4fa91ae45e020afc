/*
 * Passes the game's calls on to whatever functions the panels have put in one shared table. Calls
 * without an answer go through CallIfSet and do nothing on an empty slot; questions test their
 * slot themselves, because they need a value to return either way.
 */
#include "ui/panel_seams.h"

namespace facet {

PanelSeams& PanelSeams::Current() {
    static PanelSeams seams;
    return seams;
}

void PanelSeams::Reset() {
    // Assigns into the shared object instead of replacing it, so references already taken from
    // Current() stay valid and see the emptied slots.
    Current() = PanelSeams{};
}

namespace {
template <typename F, typename... Args>
void CallIfSet(const F& f, Args&&... args) {
    // Calling an empty std::function throws std::bad_function_call, so this test is what lets a
    // panel be absent.
    if (f)
        f(std::forward<Args>(args)...);
}
}  // namespace

void PanelSeams::AwayPopupShow(float seconds) const {
    CallIfSet(awayPopupShow, seconds);
}
bool PanelSeams::BonusShouldShow() const {
    return bonusShouldShow ? bonusShouldShow() : false;
}
void PanelSeams::BonusShow() const {
    CallIfSet(bonusShow);
}
void PanelSeams::SellPictureHide() const {
    CallIfSet(sellPictureHide);
}
bool PanelSeams::SellPictureAllowTouchRotation() const {
    return sellPictureAllowTouchRotation ? sellPictureAllowTouchRotation() : true;
}
void PanelSeams::ChaptersInit() const {
    CallIfSet(chaptersInit);
}
void PanelSeams::ChaptersShow() const {
    CallIfSet(chaptersShow);
}
void PanelSeams::PlaceScrollerSoPenIsVisible() const {
    CallIfSet(placeScrollerSoPenIsVisible);
}
void PanelSeams::PlaceScrollerSoSpeedIsVisible() const {
    CallIfSet(placeScrollerSoSpeedIsVisible);
}
void PanelSeams::DisableScrolling() const {
    CallIfSet(disableScrolling);
}
void PanelSeams::EnableScrolling() const {
    CallIfSet(enableScrolling);
}
engine::Vec3 PanelSeams::PenValueTextPosition() const {
    return penValueTextPosition ? penValueTextPosition() : engine::Vec3{};
}
engine::Vec3 PanelSeams::SpeedValueTextPosition() const {
    return speedValueTextPosition ? speedValueTextPosition() : engine::Vec3{};
}
void PanelSeams::PlayEffect(std::string_view name, engine::RectTransform* center) const {
    CallIfSet(playEffect, name, center);
}

}  // namespace facet
