// Texts that show amounts stay on their plates whatever a save holds: the money line, the level
// badge, the bonus amount and the offline earnings, in English and in Chinese, from nothing to
// the largest double and what a damaged file may hold (not a number, infinity).

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "catalogue/chapters.h"
#include "economy/money_text.h"
#include "engine/l10n/localization.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "selling/away_popup.h"
#include "selling/bonus_popup.h"
#include "support/game_harness.h"
#include "ui/hud/draw_mode_info.h"
#include "ui/hud/hud.h"
#include "ui/hud/top_panel.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

// The name becomes part of the test's name, so it may hold only letters and digits.
struct Amount {
    const char* name;
    double money;
};

using FitCase = std::tuple<Amount, const char*>;  // the amount and the language

class TextsOnPlates : public testing::TestWithParam<FitCase> {
  protected:
    // Compares the finished layout with the text's own rectangle. The text may have one line more
    // than it has line breaks: "605" must take one line, and a second would mean that it wrapped.
    // Width and height get half a unit for rounding.
    static void ExpectFits(engine::Text* text, const char* what) {
        // Leaves only this helper when the text is missing, so the remaining texts are still
        // measured.
        ASSERT_NE(text, nullptr) << what;
        const std::string& shown = text->text();
        const engine::TextLayoutResult& laid = text->laidOut();
        const engine::Rect rect = text->rectTransform()->rect();
        const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
        EXPECT_FALSE(shown.empty()) << what;
        EXPECT_EQ(laid.lineCount, lines) << what << " breaks: \"" << shown << "\"";
        EXPECT_LE(laid.width, rect.width + 0.5f) << what << " is too wide: \"" << shown << "\"";
        EXPECT_LE(laid.height, rect.height + 0.5f) << what << " is too tall: \"" << shown << "\"";
    }
};

TEST_P(TextsOnPlates, StayOnOneLineInsideTheirPlates) {
    // Without the font there are no real glyph widths to measure, so the case is skipped and not
    // failed.
    if (!engine::Font::Default())
        GTEST_SKIP() << "the interface font (fonts-wqy-microhei) is not installed";
    const auto& [amount, lang] = GetParam();
    GameHarness::Options options;
    options.lang = lang;
    GameHarness game(options);
    // Both tutorials are marked as seen so that they do not come up during the measurement.
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    // The last picture: the badge shows a three-digit level.
    Chapters& chapters = Chapters::Instance();
    // Sells all pictures but the last: of 100, indexes 0 to 98. Writing i + 1 on the left avoids
    // size() - 1, which would wrap round to a huge number for an empty list.
    for (size_t i = 0; i + 1 < chapters.AllPictures.size(); ++i)
        chapters.AllPictures[i]->Sold();
    game.Progress().Money = amount.money;
    game.Boot();
    game.Frames(1);
    ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    game.hud()->tapToSpeedupTutorial->SetActive(true);  // no income: the amount stays as set
    // Set a second time because booting and playing on to this point may have changed the amount.
    game.Progress().Money = amount.money;

    HUD& hud = *game.hud();
    hud.bonusPopup->Show("", amount.money);
    const std::string shortForm = Utils::getMoneyStringShort(amount.money);
    hud.awayPopup->node()->SetActive(true);
    // The offline amount is filled in through the label's parameter, so the text measured is the
    // translated one with the amount in its place.
    hud.awayPopup->earnings->GetComponent<engine::LocalizedLabel>()->SetParameter("earnings",
                                                                                  shortForm);
    game.Frames(60);
    // The layouts are read after the draw list has been built from the final texts.
    game.world().Service<engine::UiSystem>().BuildDrawList();

    // Confirms that the last picture is the current one, so the badge is measured with its highest
    // level and not with a short number.
    EXPECT_EQ(hud.topPanel->chapterProgressText->text(),
              std::to_string(chapters.AllPictures.size()));
    ExpectFits(hud.drawModeInfo->moneyFull, "the money line");
    ExpectFits(hud.topPanel->chapterProgressText, "the level badge");
    ExpectFits(hud.bonusPopup->earnings, "the bonus amount");
    ExpectFits(hud.awayPopup->earnings, "the offline earnings");
}

// The values sit on both sides of a change of form: 999999999999999 is one below 1e15, the next
// entry. Not-a-number answers false to each ordering comparison, and infinity is above any finite
// limit, so both test paths that ordinary amounts do not reach.
constexpr Amount kAmounts[] = {
    {"Nothing", 0.0},
    {"Thousands", 999.6},
    {"TwelveBillions", 1.2e10},
    {"ATrillion", 1e12},
    {"HundredTrillions", 1.2e14},
    {"LargestInFull", 999999999999999.0},
    {"Quadrillions", 1e15},
    {"Quintillions", 1.2e18},
    {"BeyondTheUnits", 1e21},
    {"Googols", 1e300},
    {"LargestDouble", std::numeric_limits<double>::max()},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN()},
    {"Infinite", std::numeric_limits<double>::infinity()},
};

// Thirteen amounts in two languages make 26 cases.
INSTANTIATE_TEST_SUITE_P(Amounts, TextsOnPlates,
                         testing::Combine(testing::ValuesIn(kAmounts), testing::Values("en", "zh")),
                         [](const testing::TestParamInfo<FitCase>& p) {
                             // Gives names such as Nothing_en, unique because no two amounts share
                             // a name.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param);
                         });

}  // namespace
}  // namespace facet::test
