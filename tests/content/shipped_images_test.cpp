/*
 * Checks the images and pen markers in the resources folder against the lists that name them. The
 * pen and pigment tests take their names from Decorators, with the resource root pointed at the
 * source tree, and look for an icon for each. The interface test reads its manifest straight from
 * disk and compares it with the files in both directions. All of them use ReadPngSize, which looks
 * only at the start of a file and does not decode the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_fixture.h"
#include "catalogue/decorators.h"
#include "engine/resources/resources.h"

namespace facet::test {
namespace {

const std::filesystem::path kResources = std::filesystem::path(FACET_SOURCE_DIR) / "resources";

// The sizes mean something only when valid is true; a file that cannot be read or is no PNG leaves
// them at 0.
struct PngSize {
    uint32_t width = 0, height = 0;
    bool valid = false;
};

// Width and height from the PNG signature and IHDR chunk.
PngSize ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height.
    unsigned char h[24]{};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngSize s;
    // The stream is in a failed state if the file did not open or has fewer than 24 bytes, so the
    // zeros left in the buffer are not taken for a header.
    if (!in || !std::equal(signature, signature + 8, h) || std::string(h + 12, h + 16) != "IHDR") {
        return s;
    }
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 1, 0 give 256. Each byte
    // is widened to an unsigned type before the shift, as a value of 128 or more shifted by 24
    // would not fit a signed int.
    auto be = [&](int at) {
        return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) |
               uint32_t{h[at + 3]};
    };
    s = {be(16), be(20), true};
    return s;
}

class ShippedImages : public CatalogueTest {
  protected:
    // The root is shared by the whole process. The old one is saved in the initialiser list,
    // before the body replaces it, and the destructor puts it back for the tests that follow.
    ShippedImages() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(kResources);
    }
    ~ShippedImages() override { engine::Resources::SetRoot(previousRoot_); }

  private:
    std::filesystem::path previousRoot_;
};

TEST_F(ShippedImages, EveryPenHasAnIconAndAMarker) {
    const Decorators& d = Decorators::Instance();
    ASSERT_FALSE(d.Pens.empty());
    std::set<std::string> markers;
    for (const auto& pen : d.Pens) {
        const auto icon = engine::Resources::Resolve("pen_icons/" + pen->IconName);
        // An ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(icon.has_value()) << pen->IconName;
        EXPECT_TRUE(ReadPngSize(*icon).valid) << pen->IconName;
        std::ifstream in(kResources / "pen_markers" / (pen->IconName + ".txt"));
        ASSERT_TRUE(in) << pen->IconName;
        std::ostringstream all;
        std::string line;
        int parts = 0;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            // Collects the part lines without comments and blank lines, so two markers that differ
            // only in those count as the same.
            all << line << "\n";
            // A part line is a kind, six numbers and a colour, separated by blanks.
            std::istringstream f(line);
            std::string kind, colour;
            double v[7]{};
            f >> kind;
            for (int i = 0; i < 6; ++i)
                f >> v[i];
            f >> colour;
            // A failed read leaves the stream failed for the reads after it, so testing it once at
            // the end covers all eight fields.
            EXPECT_TRUE(f &&
                        (kind == "cone" || kind == "cylinder" || kind == "box" || kind == "sphere"))
                << pen->IconName << ": " << line;
            EXPECT_TRUE(colour.size() == 7 && colour[0] == '#') << pen->IconName << ": " << line;
            // Only the first three numbers have to be above 0; the other three may have any value.
            for (int i = 0; i < 3; ++i)
                EXPECT_GT(v[i], 0) << pen->IconName << ": " << line;
            ++parts;
        }
        EXPECT_GE(parts, 2) << pen->IconName;
        markers.insert(all.str());
    }
    // A set drops duplicates, so the sizes agree only if no two pens share a marker.
    EXPECT_EQ(markers.size(), d.Pens.size());
}

TEST_F(ShippedImages, EveryPigmentAndTheNoPigmentChoiceHaveAnIcon) {
    const Decorators& d = Decorators::Instance();
    // The no-pigment choice is not in the Pigments list, so its name is added by hand.
    std::vector<std::string> names{d.NoPigment.Name};
    for (const auto& p : d.Pigments)
        names.push_back(p->Name);
    for (const std::string& name : names) {
        const auto icon = engine::Resources::Resolve("pigment_icons/" + name);
        ASSERT_TRUE(icon.has_value()) << name;
        EXPECT_TRUE(ReadPngSize(*icon).valid) << name;
    }
}

TEST(ShippedInterfaceImages, ManifestListsEachImageWithItsSize) {
    std::ifstream in(kResources / "ui/manifest.tsv");
    ASSERT_TRUE(in);
    std::string line;
    std::set<std::string> listed;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The first line that is neither blank nor a comment holds the column names and is
        // skipped.
        if (header) {
            header = false;
            continue;
        }
        std::istringstream f(line);
        std::string file;
        uint32_t w = 0, h = 0;
        // Fields end at any blank, so a file name must not contain one. Columns after the height
        // are ignored.
        f >> file >> w >> h;
        const PngSize s = ReadPngSize(kResources / "ui" / file);
        EXPECT_TRUE(s.valid) << file;
        EXPECT_EQ(s.width, w) << file;
        EXPECT_EQ(s.height, h) << file;
        listed.insert(file);
    }
    for (const char* needed : {"coins.png",
                               "crystals.png",
                               "upgrade_pens.png",
                               "upgrade_speed.png",
                               "upgrade_width.png",
                               "upgrade_reward.png",
                               "upgrade_sell.png",
                               "upgrade_offline.png",
                               "booster_speed.png",
                               "booster_money.png",
                               "video.png",
                               "lock.png",
                               "hand.png",
                               "gift.png",
                               "chapter_completed.png",
                               "chapter_locked.png",
                               "share.png",
                               "settings.png",
                               "shop.png",
                               "chapters.png",
                               "help.png",
                               "sound_on.png",
                               "sound_off.png",
                               "vibration_on.png",
                               "vibration_off.png",
                               "panel.png",
                               "button_green.png",
                               "switch_on.png",
                               "switch_off.png"}) {
        // Being listed is enough here, since the loop above has already opened every listed file
        // and compared its size.
        EXPECT_TRUE(listed.contains(needed)) << needed;
    }
    size_t files = 0;
    for (const auto& f : std::filesystem::directory_iterator(kResources / "ui")) {
        files += f.path().extension() == ".png" ? 1 : 0;
    }
    // Every listed file was found above, so equal counts mean that no PNG lies in the folder
    // without a manifest line. A file listed twice counts once in the set, and subfolders are not
    // searched.
    EXPECT_EQ(files, listed.size());
}

}  // namespace
}  // namespace facet::test
