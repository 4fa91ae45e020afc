// The panels in the real scene: taps on their buttons, the level cells, the chapter-completed
// sequence's timing and the bonus button's first appearance.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "catalogue/pigment_decorator.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/time.h"
#include "engine/device/share.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "host/ads_manager.h"
#include "selling/bonus.h"
#include "selling/bonus_popup.h"
#include "selling/bonus_rules.h"
#include "support/game_harness.h"
#include "ui/chapters/chapter_header.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapter_levels.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/share_button.h"
#include "ui/settings/settings_panel.h"
#include "ui/settings/settings_panel_nodes.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/shop_panel_nodes.h"
#include "ui/tools/tools_panel.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet {
namespace {

// Shares the start-up steps of the tests that use the default window. gtest creates a fresh
// fixture for each test, so every one gets a newly built harness.
class PanelsInGameTest : public testing::Test {
  protected:
    void Boot() {
        game_.Boot();
        game_.Frames(2);
    }
    test::GameHarness game_;
};

TEST_F(PanelsInGameTest, TheMainScreenButtonsOpenAndCloseTheSlideInPanels) {
    Boot();
    HUD& hud = *game_.hud();
    ASSERT_NE(hud.toolsPanel, nullptr);
    ASSERT_TRUE(game_.Tap(hud_nodes::kToolsButtonPath));
    EXPECT_TRUE(hud.toolsPanel->isOpen());
    // Gives the panel time to slide in, so that the next tap meets it in its open position.
    game_.Seconds(0.5f);
    game_.TapAt({270, 930});  // above the panel, on the top bar: the close area
    EXPECT_FALSE(hud.toolsPanel->isOpen());
    ASSERT_TRUE(game_.Tap(hud_nodes::kSettingsButtonPath));
    EXPECT_TRUE(hud.settingsPanel->IsOpen);
}

// A resized or full-screen window can be far wider than the portrait screen the panels were laid
// out on: the layout keeps its portrait shape, centred, and resting panels lie outside it (where
// the canvas clips them), not over the buttons that open them.
struct WindowShape {
    const char* name;
    int width;
    int height;
};

// ctest lists a parameter by what it prints; without this it would be the struct's raw bytes.
void PrintTo(const WindowShape& shape, std::ostream* out) {
    *out << shape.width << "x" << shape.height;
}

class PanelsInAnyWindow : public testing::TestWithParam<WindowShape> {};

// Checks the layout first, then the resting place of the three panel bodies, and only then taps,
// because opening a panel moves its body away from rest.
TEST_P(PanelsInAnyWindow, RestingPanelsLieOffScreenAndTheirButtonsOpenThem) {
    // The window size is passed to the harness constructor, so it is settled before the scene is
    // booted.
    test::GameHarness::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    test::GameHarness game(options);
    game.Boot();
    game.Frames(2);
    HUD& hud = *game.hud();
    const float w = static_cast<float>(options.width);
    const float h = static_cast<float>(options.height);
    // Corner 0 is the lower left and corner 2 the upper right, so their differences give the width
    // and height of the layout.
    const auto layout =
        game.Find(hud_nodes::kCanvas)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The left and right edges add up to the window width only if both margins are equal. In a
    // 1920 wide window, a layout 810 wide runs from 555 to 1365, and the sum is 1920.
    EXPECT_NEAR(layout[0].x + layout[2].x, w, 1.0f) << "the layout is centred";
    EXPECT_NEAR(layout[2].y - layout[0].y, h, 1.0f) << "the layout takes the full height";
    // The limit depends on the height: 1080 allows a width of 810. The small addition absorbs
    // float rounding.
    EXPECT_LE((layout[2].x - layout[0].x) / h, 0.75f + 1e-3f) << "no wider than 3:4";
    for (const char* body :
         {settings_panel_nodes::kBodyPath.c_str(), shop_panel_nodes::kBodyPath.c_str(),
          tools_panel_nodes::kBodyPath.c_str()}) {
        engine::Node* node = game.Find(body);
        ASSERT_NE(node, nullptr) << body;
        const auto corners = node->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Being past a single side is enough, since panels may rest beyond different edges.
        // Touching the edge counts as outside because nothing overlaps then.
        const bool offLayout = corners[2].x <= layout[0].x || corners[0].x >= layout[2].x ||
                               corners[2].y <= layout[0].y || corners[0].y >= layout[2].y;
        EXPECT_TRUE(offLayout) << body << " shows at rest, from x " << corners[0].x << " to "
                               << corners[2].x;
    }
    ASSERT_TRUE(game.Tap(hud_nodes::kSettingsButtonPath));
    EXPECT_TRUE(hud.settingsPanel->IsOpen);
    game.Seconds(0.5f);
    // The point is a fraction of the window, unlike the fixed one in the test above, so that it
    // suits each shape. The y axis points up, so 0.3 of the height is in the lower part.
    game.TapAt({w * 0.5f, h * 0.3f});  // below the panel: the close area
    EXPECT_FALSE(hud.settingsPanel->IsOpen);
    // Lets the settings panel slide away before the shop button is tapped.
    game.Seconds(0.5f);
    ASSERT_TRUE(game.Tap(hud_nodes::kShopButtonPath));
    EXPECT_TRUE(hud.shopPanel->isOpen());
}

// Portrait has a ratio of 0.5625 and stays under the 3:4 limit. The other three are wider than
// that, so there the layout must leave margins at the sides.
INSTANTIATE_TEST_SUITE_P(Shapes, PanelsInAnyWindow,
                         testing::Values(WindowShape{"Portrait", 540, 960},
                                         WindowShape{"Square", 1100, 1100},
                                         WindowShape{"FullHdLandscape", 1920, 1080},
                                         WindowShape{"WideFullScreen", 2560, 1600}),
                         [](const testing::TestParamInfo<WindowShape>& shape) {
                             return std::string(shape.param.name);
                         });

TEST_F(PanelsInGameTest, TappingTheLevelBeingDrawnOnlyHidesTheChapters) {
    Boot();
    HUD& hud = *game_.hud();
    ASSERT_NE(hud.chaptersScene, nullptr);
    const PictureDef* drawing = game_.picture()->PicDef;
    ASSERT_NE(drawing, nullptr);
    hud.chaptersScene->Show();
    game_.Frames(1);
    // Cells are named after the index in the whole game, not the index within the chapter.
    auto* cell = hud.chaptersScene->node()->FindDeepChildOfType<ChapterLevel>(
        "Level_" + std::to_string(drawing->IndexInGame));
    ASSERT_NE(cell, nullptr);
    // The picture's node holds its triangles as children. The same count afterwards, together with
    // the same PicDef, shows that the tap left the drawing in progress alone.
    const uint64_t triangles = game_.picture()->node()->childCount();
    cell->OnTap();
    EXPECT_FALSE(hud.chaptersScene->node()->activeSelf());
    EXPECT_EQ(game_.picture()->PicDef, drawing);
    EXPECT_EQ(game_.picture()->node()->childCount(), triangles);
}

TEST_F(PanelsInGameTest, AChapterEndOpensTheNextChapterWithItsHand) {
    Boot();
    HUD& hud = *game_.hud();
    Chapters& chapters = Chapters::Instance();
    const Chapter& first = *chapters.AllChapters[0];
    // Marks the chapter as finished by setting the flags directly, so that no sale starts a
    // sequence of its own before the call below.
    for (PictureDef* p : first.Pictures)
        p->IsSold = true;
    hud.chaptersScene->ShowCompleteChapterAnimation(*first.LastPicture());
    ChapterLevels& next = *hud.chaptersScene->chapterLevels[1];
    // The steps add up to 1.4, 1.6 and 2.1 seconds from the start of the animation. The next
    // chapter must begin to open between the first two, and its hand must appear between the last
    // two.
    game_.Seconds(1.4f);
    EXPECT_EQ(next.state, ChapterLevels::State::Closed);
    game_.Seconds(0.2f);
    // Only "not closed" is asked for, because the chapter may still be partway through opening at
    // this point.
    EXPECT_NE(next.state, ChapterLevels::State::Closed);
    EXPECT_FALSE(next.hand->node()->activeSelf());
    game_.Seconds(0.5f);
    EXPECT_TRUE(next.hand->node()->activeSelf());
    EXPECT_EQ(next.state, ChapterLevels::State::Opened);
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

TEST(ShareInGame, TheImageIsWrittenHalfASecondBeforeItIsShared) {
    test::GameHarness game;
    game.Boot();
    game.Frames(2);
    const std::filesystem::path path = ShareButton::SharePath();
    // A file left by an earlier run would be taken for a fresh image on the first frame. Removing
    // a file that does not exist is not an error.
    std::filesystem::remove(path);
    bool existedWhenShared = false;
    double sharedAt = -1.0;
    // The observer notes whether the file exists at the moment of sharing, which could not be told
    // afterwards. SetObserver hands back the previous observer so that it can be restored.
    auto previous = engine::Share::SetObserver([&](const std::filesystem::path& shared) {
        existedWhenShared = std::filesystem::exists(shared);
        sharedAt = engine::Time::time();
    });
    ASSERT_TRUE(game.Tap(hud_nodes::kShareButtonPath));
    const double tapped = engine::Time::time();
    // Negative means "not yet" for both times. The loop ends at the share or after 90 frames, and
    // if nothing was shared, sharedAt stays at -1 and the check of the gap fails.
    double writtenAt = -1.0;
    for (int i = 0; i < 90 && sharedAt < 0.0; ++i) {
        game.Frames(1);
        // Looked at once per frame, so the time of writing is known only to within a frame. That
        // is why the gap of 0.5 s is given two frames of tolerance.
        if (writtenAt < 0.0 && std::filesystem::exists(path))
            writtenAt = engine::Time::time();
    }
    // Restored ahead of the checks, because a failed ASSERT_GE returns at once and the observer
    // refers to local variables of this test.
    engine::Share::SetObserver(previous);
    ASSERT_GE(writtenAt, 0.0) << "no image was written";
    EXPECT_TRUE(existedWhenShared);
    EXPECT_NEAR(sharedAt - writtenAt, 0.5, 2.0 / 60.0);
    EXPECT_GE(writtenAt, tapped);
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

TEST(ShopInGame, AWatchedVideoForPackTwoGrantsItsCrystalsAndClosesTheShop) {
    test::GameHarness game;
    // Starting from a known 100 makes the result exact: 820 at the end means that the pack granted
    // 720.
    game.Progress().CrystalsCount(100);
    game.Boot();
    game.Frames(2);
    HUD& hud = *game.hud();
    ASSERT_TRUE(game.Tap(hud_nodes::kShopButtonPath));
    ASSERT_TRUE(hud.shopPanel->isOpen());
    game.Seconds(0.5f);
    engine::Node* buy = hud.shopPanel->node()->FindDeepChild("Pack2")->Find("Buy");
    ASSERT_NE(buy, nullptr);
    game.TapAt(buy->GetComponent<engine::RectTransform>()->ScreenCenter());
    // The reward arrives only once the video is over, so this waits for the balance to change, for
    // at most 600 frames.
    game.FramesUntil([&] { return UserProgress::Instance().CrystalsCount() != 100; }, 60 * 10);
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), 820);
    EXPECT_FALSE(hud.shopPanel->isOpen());
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

// The first names of the game's picture list, in order.
std::vector<std::string> FirstPictureNames(size_t n) {
    std::vector<std::string> names;
    for (size_t i = 0; i < n; ++i)
        names.push_back(Chapters::Instance().AllPictures[i]->Name);
    return names;
}

// A returning player's game opens on the last sold picture: with `sold` pictures sold that is
// the picture at index sold - 1.
void BootWithSold(test::GameHarness& game, size_t sold) {
    // The names are copied as strings before the reset below, so nothing here depends on picture
    // definitions from the old instance.
    const std::vector<std::string> names = FirstPictureNames(sold);
    Chapters::ResetInstance();  // built again at boot, with these sold
    for (const std::string& name : names)
        game.Progress().incrementSoldCount(name);
    game.Boot();
    game.Frames(1);  // start-up reads the ad configuration
    // Must follow the first frame, or the configuration read there would replace it. The extra
    // frame afterwards lets the scene act on the new value.
    AdsManager::Instance().config_no_ads_tutorial = 3;
    game.Frames(1);
}

TEST(ShopBadgeInGame, TheBadgeWaitsBelowItsLevel) {
    test::GameHarness game;
    // Three sold pictures open the game at index 2, one short of the 3 set in BootWithSold.
    BootWithSold(game, 3);
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, 2);
    EXPECT_FALSE(game.hud()->shopPanel->notification->activeSelf());
}

TEST(ShopBadgeInGame, TheBadgeShowsFromItsLevelUntilTheShopIsOpened) {
    test::GameHarness game;
    // One more sale opens the game at index 3, which is enough, so the level itself is included.
    BootWithSold(game, 4);
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, 3);
    HUD& hud = *game.hud();
    EXPECT_TRUE(hud.shopPanel->notification->activeSelf());
    hud.shopPanel->OnOpenClick();
    game.Frames(1);
    EXPECT_FALSE(hud.shopPanel->notification->activeSelf());
    // Opening the shop is also recorded in the player's progress, beyond hiding the badge on
    // screen.
    EXPECT_TRUE(UserProgress::Instance().ShopTutorialShown());
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

TEST(BonusInGame, ATapOpensThePopupWithAMessageAndAnAmountNearTheMedianPrice) {
    test::GameHarness game;
    game.Boot();
    game.Frames(2);
    HUD& hud = *game.hud();
    ASSERT_NE(hud.bonus, nullptr);
    ASSERT_NE(hud.bonusPopup, nullptr);
    // Taken before the popup opens, so that the amount is compared with the price level it was
    // drawn from.
    const double median = Upgrades::Instance().getMedianPrice();
    hud.bonus->Show();
    hud.bonus->OnClick();
    EXPECT_FALSE(hud.bonus->IsVisible());
    EXPECT_TRUE(hud.bonusPopup->node()->activeSelf());
    EXPECT_EQ(UserProgress::Instance().FreeBonusCount(), 1);
    // With a median of 200 the amount may be anything from 190 to 230. The tiny margins only
    // absorb rounding.
    EXPECT_GE(hud.bonusPopup->_toCollect, median * 0.95 - 1e-6);
    EXPECT_LE(hud.bonusPopup->_toCollect, median * 1.15 + 1e-6);
    const std::string message = hud.bonusPopup->message->text();
    // Which message appears is not fixed, so any entry of the list is accepted. The failing text
    // is printed if there is no match.
    EXPECT_NE(std::find(bonus_rules::kEnglishMessages.begin(), bonus_rules::kEnglishMessages.end(),
                        message),
              bonus_rules::kEnglishMessages.end())
        << message;
    const double before = UserProgress::Instance().Money;
    hud.bonusPopup->OnCollectClick();
    game.Seconds(1.0f);
    // A second click while the popup is still up must pay nothing, so the money grows by one
    // _toCollect and not two.
    hud.bonusPopup->OnCollectClick();
    EXPECT_NEAR(UserProgress::Instance().Money - before, hud.bonusPopup->_toCollect,
                1e-6);   // drawing stops while it is up
    game.Seconds(2.0f);  // closes 2 s after collecting, then hides in 0.5 s
    EXPECT_FALSE(hud.bonusPopup->node()->activeSelf());
}

}  // namespace
}  // namespace facet

namespace facet {
namespace {

// A pigment bought with crystals while the pigments tab is open counts at once in the tab.
TEST(PigmentsTabInGame, TheCountFollowsAPurchaseMadeWhileTheTabIsOpen) {
    test::GameHarness game;
    game.Progress().CrystalsCount(1000);
    game.Boot();
    game.Frames(2);
    HUD& hud = *game.hud();
    hud.toolsPanel->Open();
    hud.toolsPanel->OpenPigments();
    // Waits for the panel to slide in, since the price below is tapped at its place on the screen.
    game.Seconds(0.6f);
    auto* count = game.Find(tools_panel_nodes::kPigmentsCountPath)->GetComponent<engine::Text>();
    const size_t total = Decorators::Instance().Pigments.size();
    ASSERT_EQ(count->text(), "0 / " + std::to_string(total));
    ASSERT_TRUE(game.Tap(engine::JoinPath(tools_panel_nodes::kPigmentsGridPath, "rainbow",
                                          tools_panel_nodes::kPrice)));
    // The cell named "rainbow" belongs to the first pigment in the list.
    EXPECT_TRUE(Decorators::Instance().Pigments[0]->IsUnlocked());
    // The tab was neither closed nor reopened since the purchase, so the text must have been
    // updated by the purchase itself.
    EXPECT_EQ(count->text(), "1 / " + std::to_string(total));
}

}  // namespace
}  // namespace facet
