#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace facet::engine {
namespace {

struct Placed {
    int x = 0;
    int y = 0;
};

// Places `count` blocks of w × h in `atlas`, failing the test if one does not fit.
std::vector<Placed> PlaceBlocks(GlyphAtlas& atlas, int count, int w, int h) {
    std::vector<Placed> placed;
    for (int i = 0; i < count; ++i) {
        Placed p;
        EXPECT_TRUE(atlas.Allocate(w, h, p.x, p.y)) << "block " << i;
        placed.push_back(p);
    }
    return placed;
}

// Shelves of blocks fill a small atlas to its top: each block keeps a free row above it, also
// the last shelf under the atlas's top edge (a sample past a glyph's top must read nothing).
TEST(GlyphAtlas, EveryBlockKeepsAnEmptyRowAboveItInsideTheAtlas) {
    const struct {
        int blockHeight;
        int blocks;
    } cases[] = {{7, 20}, {15, 12}, {14, 40}, {31, 9}};
    for (const auto& c : cases) {
        GlyphAtlas atlas(64, 16, 1024);
        const int w = 20;
        for (const Placed& p : PlaceBlocks(atlas, c.blocks, w, c.blockHeight)) {
            EXPECT_LT(p.y + c.blockHeight, atlas.height())
                << "a block " << c.blockHeight << " tall ends on the top row of an atlas "
                << atlas.height() << " tall";
        }
    }
}

// The atlas starting small and growing puts every glyph where one started as tall as it grew
// to: only the texture coordinates scale (by a power of two, exactly).
TEST(GlyphAtlas, GrowingKeepsThePlacesOfAnAtlasThatStartedTall) {
    GlyphAtlas small(128, 16, 1024);
    GlyphAtlas tall(128, 256, 1024);
    const std::vector<Placed> a = PlaceBlocks(small, 60, 24, 13);
    const std::vector<Placed> b = PlaceBlocks(tall, 60, 24, 13);
    EXPECT_GT(small.generation(), 0u);  // it did grow
    EXPECT_EQ(small.height(), tall.height());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
    }
}

// Coverage written before a growth is still there after it.
TEST(GlyphAtlas, GrowingKeepsTheCoverageWritten) {
    GlyphAtlas atlas(32, 16, 256);
    int x = 0, y = 0;
    ASSERT_TRUE(atlas.Allocate(8, 8, x, y));
    const std::vector<unsigned char> coverage(64, 200);
    atlas.WriteCoverage(x, y, 8, 8, coverage.data(), 8);
    PlaceBlocks(atlas, 10, 30, 8);
    ASSERT_GT(atlas.height(), 16);
    EXPECT_EQ(atlas.texture()->GetPixel(x + 3, y + 3).a, 200);
    EXPECT_EQ(atlas.texture()->GetPixel(x + 3, y + 8).a, 0);
}

}  // namespace
}  // namespace facet::engine
