/*
 * Shows the number of the last drawn picture and, on a tap, loads the next one to draw. Start
 * hides the page when nothing has been drawn yet, Update refreshes the label, and OnTap ends in
 * Hide, which also tells the host.
 */
#include "ui/start_page.h"

#include <string>

#include "catalogue/chapters.h"
#include "engine/core/log.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "game/game_controller.h"
#include "host/send_msg_android_util.h"

namespace facet {

void StartPage::Start() {
    // Deactivates directly, since Hide would also report a start click to the host.
    if (!Chapters::Instance().GetLastDrawnPicture())
        node()->SetActive(false);
}

void StartPage::Update() {
    const PictureDef* last = Chapters::Instance().GetLastDrawnPicture();
    if (!last || !levelNumber)
        return;
    // Indexes count from 0, so index 0 shows as 1.
    const int number = last->IndexInGame + 1;
    if (number == shownNumber_)
        return;
    shownNumber_ = number;
    levelNumber->SetParameter("number", std::to_string(number));
}

void StartPage::OnTap() {
    GameController* controller = GameController::Instance();
    PictureDef* next = Chapters::Instance().GetNextPicture();
    if (controller && next)
        controller->LoadNewPicture(*next, PolyPicture::Mode::DrawMode, false);
    else
        engine::Log::Error("StartPage: no game controller or no next picture to draw");
    Hide();
}

void StartPage::Hide() {
    node()->SetActive(false);
    if (SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance())
        sender->ClickStartGameBtn();
}

}  // namespace facet
