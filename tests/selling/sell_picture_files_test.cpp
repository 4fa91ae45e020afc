// The PNG files of the sell screen: the sold picture's icon and the share image.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "selling/sell_picture.h"
#include "support/game_harness.h"
#include "ui/common/ui_sprites.h"
#include "ui/hud/hud.h"

namespace facet::test {
namespace {

// Boots the game once per test, so the HUD and its icon camera exist before a test body runs.
// Files go into the harness's data folder.
class SellFilesTest : public testing::Test {
  protected:
    SellFilesTest() {
        game.Boot();
        game.Frames(1);
    }
    SellPicture* sell() const { return game.hud()->sellPicture; }
    std::filesystem::path File(const char* name) const { return game.dataDir() / name; }
    // Follows the camera pointer without a check, so it must not be called after a test has
    // cleared PicturesIconCamera.
    const engine::RenderTexture& Target() const {
        return *game.hud()->PicturesIconCamera->targetTexture;
    }

    GameHarness game;
};

// Headless nothing is drawn: the icon is not written and an earlier one stays (the renderer's
// own test, PanelsScreenshot.ASaleWritesTheDrawnIconOfThePicture, writes a real one).
TEST_F(SellFilesTest, HeadlessTheIconIsNotWrittenAndAnOldOneStays) {
    const std::filesystem::path path = File("origami.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // save is tried.
    std::ofstream(path) << "an old icon";
    EXPECT_FALSE(sell()->SaveCurrentPictureIcon(path.string()));
    std::ifstream in(path);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "an old icon");
    // Neither the old file nor its folder may show traces of the attempt.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(SellFilesTest, TheShareImageStacksBottomStripPictureAndTopStrip) {
    const std::filesystem::path path = File("share.png");
    ASSERT_TRUE(sell()->SaveSharePicture(nullptr, path.string(), 0.3f, 0.5f));
    const engine::TexturePtr top = LoadUiTexture("share_top");
    const engine::TexturePtr bottom = LoadUiTexture("share_bottom");
    ASSERT_TRUE(top && bottom);
    engine::Texture image;
    ASSERT_TRUE(engine::ReadPngFile(path, image).ok);
    const int h = Target().height();
    ASSERT_EQ(image.width(), Target().width());
    // The strips add to the height and leave the width alone: strips of 100 and 60 around a
    // picture of 500 would give 660.
    ASSERT_EQ(image.height(), h + top->height() + bottom->height());
    // Samples the left edge, a column inside and the right edge. Row 0 is the bottom row, so the
    // top strip begins at the bottom strip's height plus h.
    for (int x : {0, 100, bottom->width() - 1}) {
        EXPECT_EQ(image.GetPixel(x, 0), bottom->GetPixel(x, 0));
        EXPECT_EQ(image.GetPixel(x, bottom->height() - 1),
                  bottom->GetPixel(x, bottom->height() - 1));
        EXPECT_EQ(image.GetPixel(x, bottom->height() + h), top->GetPixel(x, 0));
        EXPECT_EQ(image.GetPixel(x, image.height() - 1), top->GetPixel(x, top->height() - 1));
    }
}

TEST_F(SellFilesTest, WithoutTheIconCameraNothingIsWritten) {
    // Both saves need this camera; without it they must report failure and not follow the null
    // pointer.
    game.hud()->PicturesIconCamera = nullptr;
    const std::filesystem::path path = File("none.png");
    EXPECT_FALSE(sell()->SaveCurrentPictureIcon(path.string()));
    EXPECT_FALSE(sell()->SaveSharePicture(nullptr, path.string(), 0, 0));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SellFilesTest, AnUnwritablePlaceFailsCleanlyAndKeepsTheOldFile) {
    // The parent folder does not exist, and saving is not expected to create it.
    EXPECT_FALSE(sell()->SaveCurrentPictureIcon((File("missing") / "icon.png").string()));
    // A folder in the icon's place: the rename cannot replace it.
    const std::filesystem::path folder = File("taken.png");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(sell()->SaveCurrentPictureIcon(folder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A failed save must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".tmp"));
}

}  // namespace
}  // namespace facet::test
