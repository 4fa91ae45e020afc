/*
 * Refreshes the money line and the chapter countdown from the player's progress and the current
 * picture. Update runs each frame but rewrites a text only when its value has moved from the one
 * last shown.
 */
#include "ui/draw_mode_info.h"

#include <cmath>
#include <string>

#include "catalogue/chapter.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "progress/user_progress.h"

namespace facet {

void DrawModeInfo::FormatMoneyLine(std::string& out, double money) {
    out.clear();
    out += kMoneyPrefix;
    out += engine::NumberFormat::FormatCustom(money, "##,#");
}

void DrawModeInfo::Update() {
    const double m = UserProgress::Instance().Money;
    const int every = Upgrades::Instance().Is2xSpeed ? 3 : 5;
    // Compares with the amount last shown, not the last frame's, so small gains add up: after 100,
    // 100.4 waits and 101 is shown. The starting value of -1 lets a balance of 0 pass.
    if (engine::Time::frameCount() % every == 0 && std::abs(_lastShownMoney - m) >= 1.0) {
        _lastShownMoney = m;
        FormatMoneyLine(_strBuilder, m);
        if (moneyFull)
            moneyFull->SetText(_strBuilder);
    }
    UpdateNewChapterUnlockText();
}

void DrawModeInfo::UpdateNewChapterUnlockText() {
    const GameController* controller = GameController::Instance();
    const PolyPicture* picture = controller ? controller->picture : nullptr;
    if (!picture || !picture->PicDef || !picture->PicDef->Chapter)
        return;
    // Ten pictures and index 3 give 7.
    const int n = static_cast<int>(picture->PicDef->Chapter->Pictures.size()) -
                  picture->PicDef->IndexInChapter;
    if (n == lastShownN_)
        return;
    lastShownN_ = n;
    if (chapterUnlock)
        chapterUnlock->SetParameter("n", std::to_string(n));
}

}  // namespace facet
