// A window far wider than the portrait layout (2560 × 1600, a landscape monitor at full screen):
// the interface and the world's camera keep the layout's shape in the middle, and every panel
// and popup opens inside it.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/vec3.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "selling/bonus_popup.h"
#include "selling/popup_nodes.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/settings/settings_panel_nodes.h"
#include "ui/shop/shop_panel_nodes.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet::test {
namespace {

constexpr int kWidth = 2560;
constexpr int kHeight = 1600;
// The layout is 3:4, so its width is 1600 × 0.75 = 1200. That leaves (2560 − 1200) / 2 = 680 on
// each side, and the band runs from x = 680 to 1880.
constexpr float kLayoutLeft = (kWidth - kHeight * 0.75f) * 0.5f;  // a 1200-pixel band
constexpr float kLayoutRight = kWidth - kLayoutLeft;

class WideWindow : public testing::Test {
  protected:
    WideWindow() : game_(Shape()) {}

    // Static, because it is called in the constructor's initialiser list to make game_, before
    // that member exists.
    static GameHarness::Options Shape() {
        GameHarness::Options options;
        options.width = kWidth;
        options.height = kHeight;
        return options;
    }

    // Across: panels that rise from the bottom are taller than the screen by design, in any
    // window, so only their sides are checked.
    void ExpectInsideTheLayout(const char* path) {
        engine::Node* node = game_.Find(path);
        // A wrong path or a hidden node ends the check here, so a panel that never opened cannot
        // pass on its resting place.
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->activeInHierarchy()) << path << " is not shown";
        const std::array<engine::Vec3, 4> c =
            node->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corner 0 gives the left edge and corner 2 the right; one pixel of slack on each side
        // absorbs rounding.
        EXPECT_GE(c[0].x, kLayoutLeft - 1.0f) << path << " reaches out to the left";
        EXPECT_LE(c[2].x, kLayoutRight + 1.0f) << path << " reaches out to the right";
    }

    GameHarness game_;
};

TEST_F(WideWindow, TheCameraDrawsTheLayoutsBandOnly) {
    game_.Boot();
    game_.Frames(2);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The camera's rect is in fractions of the window: 680 / 2560 = 0.265625 from the left and
    // 1200 / 2560 = 0.46875 wide. Multiplying by kWidth compares them in pixels.
    EXPECT_NEAR(camera->rect.x * kWidth, kLayoutLeft, 0.5f);
    EXPECT_NEAR(camera->rect.width * kWidth, kLayoutRight - kLayoutLeft, 0.5f);
    EXPECT_NEAR(camera->aspect(), 0.75f, 1e-3f) << "framed as on a 3:4 screen";
    EXPECT_TRUE(game_.Find("Sides Camera")->GetComponent<engine::Camera>()->enabled())
        << "the sides are filled";
}

// Uses the harness with its default options instead of the wide fixture. The sides camera still
// exists but must be disabled when the main camera covers the full width.
TEST(PortraitWindow, TheCameraTakesTheWholeScreenAndNothingFillsSides) {
    GameHarness game;
    game.Boot();
    game.Frames(2);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(camera->rect.width, 1.0f);
    EXPECT_FALSE(game.Find("Sides Camera")->GetComponent<engine::Camera>()->enabled())
        << "a portrait screen is not cleared twice";
}

TEST_F(WideWindow, EveryPanelAndPopupOpensInsideTheLayout) {
    game_.Boot();
    game_.Frames(2);
    ExpectInsideTheLayout(hud_nodes::kUpgradesPanelPath);
    ExpectInsideTheLayout(hud_nodes::kTopPanelPath);
    // Pairs each button with the body that its panel slides in; the body is what gets measured.
    const struct {
        const char* button;
        const char* body;
    } panels[] = {
        {hud_nodes::kSettingsButtonPath, settings_panel_nodes::kBodyPath},
        {hud_nodes::kShopButtonPath, shop_panel_nodes::kBodyPath},
        {hud_nodes::kToolsButtonPath, tools_panel_nodes::kBodyPath},
    };
    for (const auto& panel : panels) {
        ASSERT_TRUE(game_.Tap(panel.button)) << panel.button;
        // Time for the opening movement to finish, so the panel is measured at rest.
        game_.Seconds(0.8f);
        ExpectInsideTheLayout(panel.body);
        // The same button closes the panel again, so the next one opens from a clear screen.
        ASSERT_TRUE(game_.Tap(panel.button)) << panel.button;
        game_.Seconds(0.8f);
    }
    HUD& hud = *game_.hud();
    // The popup is shown directly, as the test has no button for it; the line break in the text
    // makes it two lines tall.
    hud.bonusPopup->Show("bonus from an\nart gallery", 605.0);
    game_.Seconds(1.0f);
    ExpectInsideTheLayout(selling_popup_nodes::kBonusContentPath);
}

}  // namespace
}  // namespace facet::test
