#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "picture/picture_file.h"
#include "tsv_list.h"

namespace facet::test {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(FACET_SOURCE_DIR);

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every picture of the catalogue, read the way the game reads it.
class ShippedPictures : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const CatalogueRow& row : CatalogueTable()) {
            const auto file = kRoot / "resources/pics" / row.name;
            Entry e{row.name, row.enableXYOffsets, ReadAll(file), {}};
            e.picture = PictureFile::ParseBinaryFile(file);
            entries_.push_back(std::move(e));
        }
    }
    static void TearDownTestSuite() { entries_.clear(); }

    struct Entry {
        std::string name;
        bool xyOffsets;
        std::string bytes;
        PictureFile picture;
    };
    static std::vector<Entry> entries_;

    static size_t Count(size_t i) { return entries_[i].picture.triangles.size(); }
};

std::vector<ShippedPictures::Entry> ShippedPictures::entries_;

TEST_F(ShippedPictures, EveryCatalogueEntryHasItsOwnReadablePicture) {
    ASSERT_EQ(entries_.size(), 309u);
    std::set<std::string> distinct;
    for (const Entry& e : entries_) {
        EXPECT_EQ(e.bytes.size(), 16 + 39 * e.picture.triangles.size()) << e.name;
        EXPECT_GT(e.picture.Width, 0) << e.name;
        EXPECT_GT(e.picture.Height, 0) << e.name;
        EXPECT_FLOAT_EQ(e.picture.bgColorA, 1.0f) << e.name;
        distinct.insert(e.bytes);
    }
    EXPECT_EQ(distinct.size(), entries_.size());
    // Nothing but the catalogue's pictures is shipped.
    size_t files = 0;
    for ([[maybe_unused]] const auto& f :
         std::filesystem::directory_iterator(kRoot / "resources/pics")) {
        ++files;
    }
    EXPECT_EQ(files, entries_.size());
}

TEST_F(ShippedPictures, TriangleCountsGrowFromTensToAboutTwoThousand) {
    ASSERT_EQ(entries_.size(), 309u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(Count(i), 10u) << entries_[i].name;
        EXPECT_LT(Count(i), 100u) << entries_[i].name;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        EXPECT_GE(Count(i), 10u) << entries_[i].name;
        EXPECT_LE(Count(i), 2200u) << entries_[i].name;
    }
    // The median of each tenth of the game is at least that of the tenth before.
    size_t previous = 0;
    const size_t block = entries_.size() / 10;
    for (size_t b = 0; b < 10; ++b) {
        std::vector<size_t> counts;
        for (size_t i = b * block; i < (b + 1) * block; ++i)
            counts.push_back(Count(i));
        std::nth_element(counts.begin(), counts.begin() + static_cast<long>(block / 2),
                         counts.end());
        const size_t median = counts[block / 2];
        EXPECT_GE(median, previous) << "tenth " << b;
        previous = median;
    }
    EXPECT_GE(previous, 1500u);
}

TEST_F(ShippedPictures, OffsetFlagsFollowTheCatalogue) {
    size_t withFlags = 0;
    for (const Entry& e : entries_) {
        const bool any = std::any_of(
            e.picture.triangles.begin(), e.picture.triangles.end(),
            [](const PictureFileTriangle& t) { return t.offsetA || t.offsetB || t.offsetC; });
        if (!e.xyOffsets) {
            EXPECT_FALSE(any) << e.name;
        }
        withFlags += any ? 1 : 0;
    }
    EXPECT_GT(withFlags, 250u);
}

TEST_F(ShippedPictures, LayersRunWithoutGapsAndTrianglesStayInThePicture) {
    for (const Entry& e : entries_) {
        std::set<int32_t> layers;
        // A little of some art reaches past its frame; a stray coordinate would reach far.
        const float margin = 0.02f * std::max(e.picture.Width, e.picture.Height);
        const float halfW = e.picture.Width / 2 + margin, halfH = e.picture.Height / 2 + margin;
        for (const PictureFileTriangle& t : e.picture.triangles) {
            layers.insert(t.z);
            for (const Vec2& v : {t.a, t.b, t.c}) {
                ASSERT_GE(v.x, -halfW) << e.name;
                ASSERT_LE(v.x, halfW) << e.name;
                ASSERT_GE(v.y, -halfH) << e.name;
                ASSERT_LE(v.y, halfH) << e.name;
            }
        }
        ASSERT_FALSE(layers.empty()) << e.name;
        EXPECT_EQ(*layers.begin(), 0) << e.name;
        EXPECT_EQ(*layers.rbegin(), static_cast<int32_t>(layers.size()) - 1) << e.name;
    }
}

// The game frames a finished picture on its origin and spins it about that point: a picture
// whose drawn part stood off the origin would sit off the middle of the screen.
TEST_F(ShippedPictures, DrawnPartIsCentredOnTheOrigin) {
    ASSERT_EQ(entries_.size(), 309u);
    for (const Entry& e : entries_) {
        ASSERT_FALSE(e.picture.triangles.empty()) << e.name;
        Vec2 lo = e.picture.triangles.front().a, hi = lo;
        for (const PictureFileTriangle& t : e.picture.triangles) {
            for (const Vec2& v : {t.a, t.b, t.c}) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
            }
        }
        // The text form keeps four decimals, so the box's middle may move by a hair.
        const float tolerance = 1e-4f * std::max(e.picture.Width, e.picture.Height);
        EXPECT_NEAR((lo.x + hi.x) / 2, 0.0f, tolerance) << e.name;
        EXPECT_NEAR((lo.y + hi.y) / 2, 0.0f, tolerance) << e.name;
    }
}

// The list the pictures are made from follows the catalogue and gives each its own art.
TEST(PictureSources, FollowTheCatalogueWithDistinctArt) {
    const auto list = ReadTsvList(kRoot / "tools/facet-art/pictures.tsv");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->header, "name\ttype\ticon\ttriangles\txy_offsets");
    std::vector<std::string> names;
    std::set<std::string> icons;
    for (const auto& row : list->rows) {
        ASSERT_GE(row.size(), 3u);
        names.push_back(row[0]);
        icons.insert(row[2]);
    }
    const auto table = CatalogueTable();
    ASSERT_EQ(names.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(names[i], table[i].name) << i;
    EXPECT_EQ(icons.size(), names.size());
}

}  // namespace
}  // namespace facet::test
