// Popup cards hide what is behind them: every card's plate is opaque, and the dim behind each
// popup reaches every edge of the screen, in a phone's window and in a wide one.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "support/game_harness.h"
#include "ui/hud/hud_nodes.h"

namespace facet::test {
namespace {

struct PopupCase {
    const char* root;   // under HUD/Popups
    const char* plate;  // the card's plate, under the root
};

const PopupCase kPopups[] = {
    {"RewardPopup", "Content/Plate"},
    {"AwayPopup", "Content/Plate"},
    {"BonusPanel", "Content"},
    {"TutorialCompleted", "Content"},
    {"Help", "Content"},
    {"LevelUpPopup", "Content"},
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
        const std::string root = hud_nodes::kPopupsPath.str() + "/" + popup.root;
        engine::Node* node = game.Find(root);
        ASSERT_NE(node, nullptr);
        node->SetActive(true);
        game.Frames(1);
        engine::Node* plate = game.Find(root + "/" + popup.plate);
        ASSERT_NE(plate, nullptr);
        if (auto* image = plate->GetComponent<engine::Image>()) {
            EXPECT_EQ(image->color().a, 1.0f) << "the card lets what is behind show through";
        }
        const auto shade = game.game().ScreenRectOf(root + "/Shade");
        ASSERT_TRUE(shade.has_value());
        EXPECT_LE(shade->x, 0.0f);
        EXPECT_LE(shade->y, 0.0f);
        EXPECT_GE(shade->x + shade->width, static_cast<float>(options.width));
        EXPECT_GE(shade->y + shade->height, static_cast<float>(options.height));
        node->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupCards,
                         testing::Values(Window{540, 960}, Window{2560, 1600}, Window{1200, 1000}),
                         [](const testing::TestParamInfo<Window>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace facet::test
