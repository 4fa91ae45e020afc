/*
 * Builds small folder trees in a temporary directory and checks which one FindGameResources picks.
 * A folder from the command line comes first; an executable in the build output folder uses the
 * source tree; any other tries the folder relative to itself and then the configured prefix. Each
 * search test places the executable, fills some of these folders and compares the returned root or
 * the exact error text. The last two tests call the completeness check directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/resources/game_resources_check.h"
#include "app/resources/resource_search.h"
#include "support/temp_dir.h"

namespace facet::app {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    // An output stream does not create missing folders, so they have to exist before the file is
    // opened.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// A resources folder with one file in every place the game needs one.
void MakeCompleteResources(const fs::path& dir) {
    for (const char* file : {"Configs/chapters.config", "Configs/pens.config",
                             "Configs/pigment.config", "Configs/ads.config", "Localization/en.txt",
                             "pics/origami", "Sounds/menu.wav", "pen_icons/basic.png",
                             "pen_markers/basic.png", "pigment_icons/gold.png", "ui/panel.png"}) {
        Touch(dir / file);
    }
}

// Three places a game can run from: its build folder next to the source tree, an installation
// under a prefix, and the prefix the build was configured for.
class ResourceSearch : public ::testing::Test {
  protected:
    ResourceSearch() {
        places_.executable = tmp_ / "build/src/app/facet";
        places_.buildOutputDir = tmp_ / "build/src/app";
        places_.sourceResources = tmp_ / "source/resources";
        // Taken from the executable's own folder: PREFIX/bin plus "../share/facet" gives
        // PREFIX/share/facet.
        places_.relativeToBinary = "../share/facet";
        places_.installedResources = tmp_ / "configured/share/facet";
        fs::create_directories(places_.buildOutputDir);
        Touch(places_.executable);
    }

    // The executable moved to an installed layout (PREFIX/bin/facet).
    void InstallUnder(const std::string& prefix) {
        // Only the executable's path changes. It no longer lies in buildOutputDir, and that is
        // what takes the source tree out of the search.
        places_.executable = tmp_ / prefix / "bin/facet";
        Touch(places_.executable);
    }

    test::TempDir tmp_;
    ResourcePlaces places_;
};

TEST_F(ResourceSearch, TheBuildFolderReadsTheSourceTree) {
    MakeCompleteResources(places_.sourceResources);
    // Both folders are complete, so only the order of the search can decide between them.
    MakeCompleteResources(places_.installedResources);
    EXPECT_EQ(FindGameResources(places_, std::nullopt).root, places_.sourceResources);
}

TEST_F(ResourceSearch, AnInstalledGameReadsTheFolderBesideItsBinaries) {
    MakeCompleteResources(places_.sourceResources);
    MakeCompleteResources(places_.installedResources);
    InstallUnder("elsewhere");
    MakeCompleteResources(tmp_ / "elsewhere/share/facet");
    EXPECT_EQ(FindGameResources(places_, std::nullopt).root, tmp_ / "elsewhere/share/facet");
}

TEST_F(ResourceSearch, AMovedExecutableFallsBackToTheConfiguredPrefix) {
    MakeCompleteResources(places_.sourceResources);
    MakeCompleteResources(places_.installedResources);
    // Nothing is created at copied/share/facet, so the search has to go on. The complete source
    // tree must be passed over as well.
    InstallUnder("copied");
    EXPECT_EQ(FindGameResources(places_, std::nullopt).root, places_.installedResources);
}

TEST_F(ResourceSearch, TheCommandLineFolderWinsOverEveryOther) {
    MakeCompleteResources(places_.sourceResources);
    MakeCompleteResources(tmp_ / "mine");
    // The executable is still in the build folder, where the source tree would be chosen without
    // the argument.
    EXPECT_EQ(FindGameResources(places_, tmp_ / "mine").root, tmp_ / "mine");
}

TEST_F(ResourceSearch, ADamagedInstallationIsReportedNotReplaced) {
    MakeCompleteResources(places_.installedResources);
    InstallUnder("elsewhere");
    const fs::path damaged = tmp_ / "elsewhere/share/facet";
    MakeCompleteResources(damaged);
    fs::remove_all(damaged / "pics");
    fs::remove(damaged / "Configs/pens.config");
    // The configured prefix is complete and would serve, but a damaged folder that exists must end
    // the search with an error, so that a broken installation is noticed.
    const ResourceSearchResult found = FindGameResources(places_, std::nullopt);
    EXPECT_TRUE(found.root.empty());
    // The order in the message is fixed: pens.config comes before pics/ although it was removed
    // second. A missing folder is written with a trailing slash.
    EXPECT_EQ(found.error, "the resources folder " + damaged.string() +
                               " is incomplete: missing Configs/pens.config, pics/");
}

TEST_F(ResourceSearch, NoFolderAnywhereNamesEveryPlaceLookedIn) {
    InstallUnder("elsewhere");
    const ResourceSearchResult found = FindGameResources(places_, std::nullopt);
    EXPECT_TRUE(found.root.empty());
    // The places are named in the order they were tried. The source tree is absent because it is
    // not searched for an installed executable.
    EXPECT_EQ(found.error,
              "no resources folder found (looked in " + (tmp_ / "elsewhere/share/facet").string() +
                  ", " + places_.installedResources.string() + "); --resources DIR names one");
}

TEST_F(ResourceSearch, AMissingCommandLineFolderIsNamed) {
    // A usable folder exists, yet a mistyped argument must give an error and not quietly fall back
    // to it.
    MakeCompleteResources(places_.sourceResources);
    const ResourceSearchResult found = FindGameResources(places_, tmp_ / "typo");
    EXPECT_EQ(found.error,
              "no resources folder at " + (tmp_ / "typo").string() + " (given by --resources)");
}

TEST(GameResourcesCheck, AnEmptyFolderCountsAsMissing) {
    test::TempDir tmp;
    MakeCompleteResources(tmp.path());
    // Removes the file but leaves the Sounds folder standing, so a check for mere existence would
    // not notice.
    fs::remove(tmp / "Sounds/menu.wav");
    EXPECT_EQ(MissingGameResources(tmp.path()), std::vector<std::string>{"Sounds/"});
}

TEST(GameResourcesCheck, TheShippedResourcesAreComplete) {
    EXPECT_TRUE(MissingGameResources(fs::path(FACET_SOURCE_DIR) / "resources").empty());
}

}  // namespace
}  // namespace facet::app
