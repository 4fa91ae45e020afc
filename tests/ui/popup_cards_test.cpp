// Popup cards hide what is behind them: every card's plate is opaque, and the dim behind each
// popup reaches every edge of the screen, in a phone's window and in a wide one.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "selling/popup_nodes.h"
#include "support/game_harness.h"
#include "ui/hud/hud_nodes.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

// Both members are views, so the strings they point to must outlive the table; the rows below use
// namespace-scope constants for that reason.
struct PopupCase {
    std::string_view root;   // the popup's node
    std::string_view plate;  // the card's plate
};

namespace sp = selling_popup_nodes;
// Joined at compile time into a constant with static storage. A path joined inside the table row
// would be a temporary, and the view stored there would dangle.
constexpr auto kRewardPlate =
    engine::JoinPath(sp::kRewardPopupPath, hud_nodes::kContent, sp::kPlate);
constexpr auto kTutorialCompletedContent =
    engine::JoinPath(popup_nodes::kTutorialCompletedPath, hud_nodes::kContent);
constexpr auto kHelpContent = engine::JoinPath(popup_nodes::kHelpPath, hud_nodes::kContent);
constexpr auto kLevelUpContent = engine::JoinPath(sp::kLevelUpPopupPath, hud_nodes::kContent);

// The tutorial, help and level-up cards use their content node as the plate, while the reward card
// keeps its plate one level below the content.
const PopupCase kPopups[] = {
    {sp::kRewardPopupPath, kRewardPlate},
    {sp::kAwayPopupPath, sp::kAwayPlatePath},
    {sp::kBonusPanelPath, sp::kBonusContentPath},
    {popup_nodes::kTutorialCompletedPath, kTutorialCompletedContent},
    {popup_nodes::kHelpPath, kHelpContent},
    {sp::kLevelUpPopupPath, kLevelUpContent},
};

struct Window {
    int width;
    int height;
};

class PopupCards : public testing::TestWithParam<Window> {};

TEST_P(PopupCards, CardsAreOpaqueAndTheirDimCoversTheScreen) {
    GameHarness::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    GameHarness game(options);
    game.Boot();
    game.Frames(2);
    for (const PopupCase& popup : kPopups) {
        SCOPED_TRACE(popup.root);
        // An owning copy is needed because the shade's path is built further down with +, which a
        // string_view does not offer.
        const std::string root(popup.root);
        engine::Node* node = game.Find(root);
        ASSERT_NE(node, nullptr);
        node->SetActive(true);
        // The popup gets one frame while active before its plate and shade are measured.
        game.Frames(1);
        engine::Node* plate = game.Find(popup.plate);
        ASSERT_NE(plate, nullptr);
        // A plate without an image passes over the colour check without failing, and its shade is
        // still measured.
        if (auto* image = plate->GetComponent<engine::Image>()) {
            EXPECT_EQ(image->color().a, 1.0f) << "the card lets what is behind show through";
        }
        const auto shade = game.game().ScreenRectOf(root + "/" + popup_nodes::kShade);
        ASSERT_TRUE(shade.has_value());
        // The dim may overhang the window but not fall short of it. In the 540 wide window a shade
        // at x -10 with width 560 ends at 550 and passes; one at x 0 with width 539 fails.
        EXPECT_LE(shade->x, 0.0f);
        EXPECT_LE(shade->y, 0.0f);
        EXPECT_GE(shade->x + shade->width, static_cast<float>(options.width));
        EXPECT_GE(shade->y + shade->height, static_cast<float>(options.height));
        // Hidden again so that the next popup is measured with this one out of the way.
        node->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupCards,
                         testing::Values(Window{540, 960}, Window{2560, 1600}, Window{1200, 1000}),
                         [](const testing::TestParamInfo<Window>& param) {
                             // Gives names such as 540x960. Test names may hold only letters,
                             // digits and underscores, and must differ within the suite.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace facet::test
