/*
 * Switches one node between three looks: a spinning loading icon, a fixed message and a note that
 * goes away by itself. Each show method sets the popup and the icon, so they can follow one
 * another without a Hide between. noting_ and notes_ tell a note's timer whether its note is still
 * up.
 */
#include "ui/overlays/system_message.h"

#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"
#include "ui/common/ui_calls.h"

namespace facet {

void SystemMessage::Update() {
    if (loading != nullptr)
        loading->node()->Rotate({0.0f, 0.0f, kSpinDegreesPerSecond * engine::Time::deltaTime()});
}

bool SystemMessage::IsLoadingVisible() const {
    return node()->activeSelf() && loading != nullptr && loading->node()->activeSelf();
}

void SystemMessage::ShowLoading() {
    // Disarms the timer of an earlier note, which would otherwise close the loading screen.
    noting_ = false;
    node()->SetActive(true);
    if (loading != nullptr)
        loading->node()->SetActive(true);
    ui_calls::SetActive(popup, false);
}

void SystemMessage::ShowMessage(Message msg) {
    noting_ = false;
    // Every value other than NO_INTERNET gets the purchase failure text.
    if (text != nullptr)
        text->SetKey(msg == Message::NO_INTERNET ? "NO_INTERNET" : "FAIL_TO_PURCHASE");
    node()->SetActive(true);
    ui_calls::SetActive(popup, true);
    if (loading != nullptr)
        loading->node()->SetActive(false);
}

void SystemMessage::ShowNote(const std::string& key, const Parameters& parameters, float seconds) {
    if (text != nullptr) {
        text->SetKey(key);
        for (const auto& [name, value] : parameters)
            text->SetParameter(name, value);
    }
    node()->SetActive(true);
    ui_calls::SetActive(popup, true);
    if (loading != nullptr)
        loading->node()->SetActive(false);
    noting_ = true;
    StartRoutine(HideNoteAfter(seconds, ++notes_));
}

engine::Routine SystemMessage::HideNoteAfter(float seconds, int note) {
    co_await engine::WaitSeconds{seconds};
    // Timers are not cancelled: if note 2 replaces note 1, the first timer wakes with 1 against 2
    // and leaves the newer note alone.
    if (noting_ && note == notes_)
        Hide();
}

void SystemMessage::OnShadeTap() {
    if (IsNoteVisible())
        Hide();
}

void SystemMessage::Hide() {
    noting_ = false;
    node()->SetActive(false);
}

}  // namespace facet
