// Other configurations for the simulation: laid over the shipped resources, read as the game
// reads them at start-up, and refused with the file, the line and the fault when broken.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/simulate/config_variant.h"
#include "support/temp_dir.h"

namespace facet::app {
namespace {

// The path hangs on the source folder given at build time, so the tests do not depend on the
// directory they are started from.
const std::filesystem::path kShipped = std::filesystem::path(FACET_SOURCE_DIR) / "resources";

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// caller reads the file. Binary mode keeps line ends as given, which the line numbers in the
// messages rest on.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConfigVariantTest : public testing::Test {
  protected:
    // Goes through both steps, building and then checking, and gives the fault or nothing. The
    // file lies directly in the folder here, while the first test puts its own under Configs: both
    // layouts are read.
    std::optional<std::string> Check(const std::string& file, const std::string& text) {
        Write(dir / "theirs" / file, text);
        ConfigVariant v = BuildConfigVariant(kShipped, dir / "theirs", "theirs", dir / "built");
        return CheckConfigVariant(v, dir / "scratch");
    }
    test::TempDir dir;
};

TEST_F(ConfigVariantTest, TheirFilesReplaceTheShippedOnesAndTheRestIsShipped) {
    // 100 and 209 add up to the 309 pictures the game has; any other total is refused, as the 300
    // in the next test shows.
    Write(dir / "theirs" / "Configs" / "chapters.config",
          "chapter_name,levels_count,max_draw_time\nShort,100,30\nLong,209,300\n");
    ConfigVariant v = BuildConfigVariant(kShipped, dir / "theirs", "theirs", dir / "built");
    EXPECT_EQ(v.replaced, std::vector<std::string>{"chapters.config"});
    EXPECT_EQ(Read(dir / "built" / "Configs" / "chapters.config"),
              Read(dir / "theirs" / "Configs" / "chapters.config"));
    EXPECT_EQ(Read(dir / "built" / "Configs" / "pens.config"),
              Read(kShipped / "Configs" / "pens.config"));
    // A file outside Configs shows that the built folder holds the other resources too, not just
    // configurations.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "built" / "pics" / "origami"));
    EXPECT_EQ(CheckConfigVariant(v, dir / "scratch"), std::nullopt);
    EXPECT_EQ(v.chapterSizes, (std::vector<int>{100, 209}));
}

TEST_F(ConfigVariantTest, ABrokenFileIsRefusedWithItsFileLineAndFault) {
    struct Case {
        const char* file;
        const char* text;
        const char* says;  // how the message starts after the folder's path
    };
    const Case cases[] = {
        {"pens.config", "free line\npens_icon,pens_levels,pens_upgrade\nbasic,-2,lots%\n",
         "pens.config, line 3, column \"pens_upgrade\": \"lots%\" is not a number"},
        {"chapters.config", "chapter_name,levels_count,max_draw_time\nAll,ten,40\n",
         "chapters.config, line 2, column \"levels_count\": \"ten\" is not a whole number"},
        {"chapters.config", "chapter_name,levels_count,max_draw_time\nAll,300,40\n",
         "chapters.config: the chapters hold 300 pictures but the game has 309"},
        {"ads.config", "free\nfree\n0,0,0,0,10,forty,50,4,10\n",
         "ads.config, line 3, field 6 (config_bonus_interval): \"forty\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + c.text);
        // The cases share one folder. Without this, the broken pens.config of the first case would
        // still lie beside the files of the later ones.
        std::filesystem::remove_all(dir / "theirs");
        const std::optional<std::string> fault = Check(c.file, c.text);
        ASSERT_TRUE(fault);
        // Joining an empty name ends the path with a separator, so the expected text runs straight
        // on into the file's name. Only the start is compared; the message may say more after it.
        EXPECT_TRUE(fault->starts_with((dir / "theirs" / "").string() + c.says)) << *fault;
    }
}

TEST_F(ConfigVariantTest, AFolderWithoutConfigurationsOrWithAStrangeOneIsRefused) {
    std::filesystem::create_directories(dir / "empty");
    EXPECT_THROW(BuildConfigVariant(kShipped, dir / "empty", "empty", dir / "built"),
                 std::runtime_error);
    Write(dir / "typo" / "pen.config", "free\npens_icon,pens_levels,pens_upgrade\n");
    // The exception is caught by hand because its message matters, not just its type. ADD_FAILURE
    // is reached only when nothing was thrown.
    try {
        BuildConfigVariant(kShipped, dir / "typo", "typo", dir / "built");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("pen.config: the game reads no such configuration"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace facet::app
