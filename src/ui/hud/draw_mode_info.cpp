/*
 * Shows the player's money in a translated line and the number of pictures left in the chapter.
 * Update fetches the line's text again when the localization revision changes, and FormatMoneyLine
 * puts the amount in the place of its parameter. Both texts are rewritten only when what they show
 * has changed.
 */
#include "ui/hud/draw_mode_info.h"

#include <cmath>
#include <string>

#include "catalogue/chapter.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "economy/money_text.h"
#include "economy/upgrades.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/l10n/localization.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "progress/user_progress.h"
#include "ui/common/text_keys.h"

namespace facet {

namespace {
constexpr std::string_view kMoneyParameter = "{money}";
}  // namespace

// Replaces the first {money} in the line: "Coins: {money}" with 1234 gives "Coins: 1,234". Without
// the parameter, at is npos, so the whole text is copied and the amount follows it.
void DrawModeInfo::FormatMoneyLine(std::string& out, std::string_view lineText, double money) {
    out.clear();
    const std::size_t at = lineText.find(kMoneyParameter);
    const std::string_view before = lineText.substr(0, at);
    out += before;
    // Infinity and NaN are shown as zero.
    if (!std::isfinite(money))
        money = 0.0;
    // Large amounts take the shorter money string instead of every digit.
    if (money >= kFullDigitsBelow)
        out += Utils::getMoneyString(money);
    else
        out += engine::NumberFormat::FormatCustom(money, "##,#");
    if (at != std::string_view::npos)
        out += lineText.substr(at + kMoneyParameter.size());
    // The pattern "##,#" writes nothing for 0, so a line made of the parameter alone would come
    // out blank.
    if (out.empty())
        out.push_back('0');
}

void DrawModeInfo::Update() {
    const double m = UserProgress::Instance().Money;
    const int every = Upgrades::Instance().Is2xSpeed ? 3 : 5;
    engine::Localization& texts = engine::Localization::Instance();
    const bool newLanguage = texts.Revision() != lineRevision_;
    if (newLanguage) {
        lineRevision_ = texts.Revision();
        lineText_ = texts.Translate(ui::text_keys::kMoneyLine);
    }
    // A new language skips both the frame and the amount test; otherwise the old wording would
    // stay until the money moved.
    if (newLanguage ||
        (engine::Time::frameCount() % every == 0 && std::abs(_lastShownMoney - m) >= 1.0)) {
        _lastShownMoney = m;
        FormatMoneyLine(_strBuilder, lineText_, m);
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
    // Eight pictures and index 2 give 6.
    const int n = static_cast<int>(picture->PicDef->Chapter->Pictures.size()) -
                  picture->PicDef->IndexInChapter;
    if (n == lastShownN_)
        return;
    lastShownN_ = n;
    if (chapterUnlock)
        chapterUnlock->SetParameter("n", std::to_string(n));
}

}  // namespace facet
