// A picture resource that cannot be read (damaged, missing from a broken install) must not stall
// the game on it: the log names it and the next picture is drawn instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalogue/chapters.h"
#include "drawing/poly_picture.h"
#include "engine/resources/resources.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::test {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped resources with the first picture's file replaced by `bytes` (a copy:
// the resource loader does not follow links out of its folder).
void ResourcesWithDamagedFirstPicture(const fs::path& tree, const std::string& bytes) {
    fs::copy(fs::path(FACET_SOURCE_DIR) / "resources", tree, fs::copy_options::recursive);
    std::ofstream(tree / "pics" / "origami", std::ios::binary | std::ios::trunc) << bytes;
}

TEST(UnloadablePicture, IsNamedAndTheNextPictureIsDrawn) {
    TempDir tree;
    ResourcesWithDamagedFirstPicture(tree.path(), "not a picture");
    GameHarness game;
    engine::Resources::SetRoot(tree.path());
    LogCapture log;
    game.Boot();
    game.Frames(2);
    EXPECT_TRUE(
        log.ContainsError("Picture \"origami\" cannot be loaded, going on with the next one"));
    ASSERT_NE(game.picture(), nullptr);
    ASSERT_NE(game.picture()->PicDef, nullptr);
    EXPECT_EQ(game.picture()->PicDef->Name, Chapters::Instance().AllPictures[1]->Name);
    EXPECT_FALSE(game.picture()->PictureTriangles.empty());
}

}  // namespace
}  // namespace facet::test
