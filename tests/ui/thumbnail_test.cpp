// Sold pictures' thumbnails: shrunk to the size a cell shows them, and read by the chapters
// screen for the cells in view only, when it is shown, not for every sold picture at start.

#include "ui/chapters/thumbnail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/render/png.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/game_harness.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapter_levels.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"

namespace facet {
namespace {

using engine::Color32;
using engine::Texture;

Texture Filled(int w, int h, const std::vector<Color32>& pixels) {
    Texture t(w, h);
    t.SetAllPixels(pixels);
    return t;
}

// Shrunk takes a source and a limit in pixels; the table pins down how colours mix, how alpha
// mixes and how the size is chosen.
TEST(Thumbnail, ShrinksByAveragingWhatEachPixelCovers) {
    struct Case {
        const char* what;
        Texture source;
        int pixels;
        int width, height;
        // Only pixel (0, 0) is compared. That is enough, because each expected result is either a
        // single pixel or comes from a source filled with one colour.
        Color32 first;
    };
    const Color32 red{200, 0, 0, 255};
    const Color32 blue{0, 0, 100, 255};
    const Color32 clear{0, 0, 0, 0};
    // Red and blue average per channel: (200 + 0) / 2 = 100 and (0 + 100) / 2 = 50. Colour is
    // weighted by alpha, so red beside clear stays 200 while alpha 255 / 2 = 127.5 rounds to 128.
    // Four clear pixels have no weight at all and must still give clear. A 512 × 256 source
    // limited to 170 becomes 170 × 85.
    const std::vector<Case> cases = {
        {"two colours side by side meet halfway",
         Filled(2, 1, {red, blue}),
         1,
         1,
         1,
         {100, 0, 50, 255}},
        {"the transparent ground keeps the colour and halves the cover",
         Filled(2, 1, {red, clear}),
         1,
         1,
         1,
         {200, 0, 0, 128}},
        {"nothing but ground stays ground", Filled(2, 2, {clear, clear, clear, clear}), 1, 1, 1,
         clear},
        {"a wide image keeps its aspect", Texture(512, 256, blue), 170, 170, 85, blue},
        {"an image no larger is kept as it is", Texture(8, 6, red), 170, 8, 6, red},
    };
    for (const Case& c : cases) {
        const Texture out = thumbnail::Shrunk(c.source, c.pixels);
        EXPECT_EQ(out.width(), c.width) << c.what;
        EXPECT_EQ(out.height(), c.height) << c.what;
        EXPECT_EQ(out.GetPixel(0, 0), c.first) << c.what;
    }
}

class ChaptersThumbnails : public testing::Test {
  protected:
    // The first `count` pictures sold, each with a full-size icon of the older sell screens.
    void SellWithIcons(int count) {
        Chapters& chapters = Chapters::Instance();
        for (int i = 0; i < count; ++i) {
            PictureDef& def = *chapters.AllPictures[static_cast<size_t>(i)];
            def.Sold();
            // ASSERT_TRUE inside a helper leaves only the helper, so after a failed write the test
            // itself still goes on.
            ASSERT_TRUE(engine::WritePngFile(def.IconPath, Texture(512, 512, {9, 99, 199, 255})));
        }
    }
    // Gathers the cells of the grids through the HUD's chapters screen, so the test boots the game
    // before calling it.
    std::vector<ChapterLevel*> Cells() const {
        std::vector<ChapterLevel*> all;
        for (ChapterLevels* grid : game.hud()->chaptersScene->chapterLevels)
            all.insert(all.end(), grid->levels().begin(), grid->levels().end());
        return all;
    }

    test::GameHarness game;
};

TEST_F(ChaptersThumbnails, ALatePlayerReadsNoneAtStartAndTheShownCellsAtTheirSize) {
    // The first chapter and half the second: the screen opens on the second.
    const auto& chapters = Chapters::Instance().AllChapters;
    // Integer division rounds half a chapter down: with 10 and 9 pictures, 10 + 9 / 2 gives 14
    // sold.
    const int sold =
        static_cast<int>(chapters[0]->Pictures.size() + chapters[1]->Pictures.size() / 2);
    // The sales and icon files are in place before Boot, so the game starts as it would for a
    // player who is already far along.
    SellWithIcons(sold);
    game.Boot();
    game.Frames(2);
    for (ChapterLevel* cell : Cells())
        EXPECT_EQ(cell->iconState, ChapterLevel::IconState::None) << cell->node()->name();

    game.hud()->OnChaptersButtonClick();
    game.Frames(1);
    int read = 0;
    for (ChapterLevel* cell : Cells()) {
        if (cell->iconState == ChapterLevel::IconState::None)
            continue;
        ++read;
        EXPECT_TRUE(cell->pictureDef->IsSold) << cell->node()->name();
        // Asserted rather than expected, because the lines below dereference the sprite.
        ASSERT_NE(cell->icon->sprite(), nullptr) << cell->node()->name();
        const float shown =
            cell->icon->node()->GetComponent<engine::RectTransform>()->ToScreenSpace().width;
        // The extra pixel leaves room for rounding a fractional cell width up to a whole texture
        // width.
        EXPECT_LE(static_cast<float>(cell->icon->sprite()->texture->width()), shown + 1.0f)
            << cell->node()->name() << " keeps more pixels than it shows";
        // A lower bound as well, so a texture shrunk almost to nothing does not pass as a
        // thumbnail.
        EXPECT_GT(cell->icon->sprite()->texture->width(), 16) << cell->node()->name();
    }
    EXPECT_GT(read, 0) << "the open chapter's sold cells show their pictures";
    EXPECT_LT(read, sold) << "the closed chapters' cells wait until they are seen";
}

}  // namespace
}  // namespace facet
