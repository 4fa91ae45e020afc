#include "ui/popups/start_page.h"

#include <string>

#include "catalogue/chapters.h"
#include "engine/core/log.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "game/game_controller.h"
#include "host/send_msg_android_util.h"
#include "ui/hud/hud.h"

namespace facet {

void StartPage::Start() {
    if (!Chapters::Instance().GetLastDrawnPicture())
        node()->SetActive(false);
}

void StartPage::Update() {
    // The page lies over the popups and its whole screen is the start button. The offline
    // earnings popup opens together with it at launch, so while that popup is up the page lets
    // the pointer through to it: "Collect" must not start the next picture instead.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        const HUD* hud = HUD::Instance();
        group->blocksRaycasts = !(hud && hud->IsUp(hud->awayPopup));
    }
    const PictureDef* last = Chapters::Instance().GetLastDrawnPicture();
    if (!last || !levelNumber)
        return;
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
