// The development switches the game starts with reach the screens through the controller: with
// every level unlocked, a picture far beyond the player's can be opened from the chapters screen.

#include <gtest/gtest.h>

#include <string>

#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "support/game_harness.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"

namespace facet {
namespace {

// One setting of the switch and the expected result: opens tells whether a tap on the far picture
// loads it.
struct UnlockCase {
    const char* name;
    bool unlockAllLevels;
    bool opens;
};

class UnlockAllLevelsInGame : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockAllLevelsInGame, DecidesWhetherALockedPictureOpens) {
    test::GameHarness::Options options;
    // The switch is part of the options, so it must be set before the game is constructed from
    // them.
    options.scene.dev.unlockAllLevels = GetParam().unlockAllLevels;
    test::GameHarness game(options);
    game.Boot();
    game.Frames(2);
    HUD& hud = *game.hud();
    ASSERT_NE(hud.chaptersScene, nullptr);
    const PictureDef* first = game.picture()->PicDef;
    const PictureDef& far = *Chapters::Instance().AllPictures[10];
    // The final check tells the two pictures apart by address, so they must differ. The far one
    // must also be unsold, since a sold picture would be a different case from a locked one.
    ASSERT_NE(first, &far);
    ASSERT_FALSE(far.IsSold);

    hud.chaptersScene->Show();
    game.Frames(1);
    // Cells are named after the picture's index in the whole game, not its place in the chapter.
    auto* cell = hud.chaptersScene->node()->FindDeepChildOfType<ChapterLevel>(
        "Level_" + std::to_string(far.IndexInGame));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->icon, nullptr);
    EXPECT_EQ(cell->icon->node()->activeSelf(), GetParam().opens)
        << "the icon instead of the number";
    // The handler is called directly, so the result does not depend on whether the cell is
    // scrolled into view.
    cell->OnTap();
    game.Frames(2);
    // With the switch off the tap must leave the first picture in place, not merely fail to open
    // the far one.
    EXPECT_EQ(game.picture()->PicDef, GetParam().opens ? &far : first);
}

INSTANTIATE_TEST_SUITE_P(Switch, UnlockAllLevelsInGame,
                         testing::Values(UnlockCase{"Off", false, false},
                                         UnlockCase{"On", true, true}),
                         [](const testing::TestParamInfo<UnlockCase>& c) {
                             // The case name becomes the test's suffix, so it may hold just
                             // letters, digits and underscores.
                             return std::string(c.param.name);
                         });

}  // namespace
}  // namespace facet
