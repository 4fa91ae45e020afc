// `facet simulate` through the executable: a short simulation of two plays leaves a table per
// play that agrees with the save each play left, the summaries, charts that real decoders read at
// their size and a report holding them; the same seed plays the same game; a broken
// configuration is refused before anything is played.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/simulate/csv_table.h"
#include "app/simulate/run_csv.h"
#include "engine/device/folders.h"
#include "progress/user_progress.h"
#include "simulate/chart_files.h"
#include "support/temp_dir.h"

namespace facet::app {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 3;
constexpr const char* kCharts[] = {"drawing_time", "play_time", "price_money",
                                   "upgrades",     "waiting",   "chapter_time"};

struct Ran {
    int status = -1;
    std::string output;  // stdout and stderr
};

// `launcher` goes before the executable (taskset, for one).
Ran Facet(const std::string& arguments, const std::string& launcher = "") {
    Ran ran;
    const std::string command =
        launcher + std::string(FACET_EXECUTABLE) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return ran;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        ran.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path PlayFolder(const fs::path& out, int seed) {
    return out / "plays" / "shipped" / "rewards-on" / ("seed-" + std::to_string(seed));
}

// What the play's save holds must be what its table says of the last sale.
void ExpectTableAgreesWithSave(const fs::path& play) {
    const std::vector<SoldPicture> sold = ReadRunCsv(Read(play / "run.csv"));
    ASSERT_EQ(sold.size(), static_cast<size_t>(kLevels));
    engine::Folders::OverridePersistentData(play / "data");
    UserProgress::ResetInstance();
    const UserProgress& saved = UserProgress::Instance();
    EXPECT_EQ(saved.TotalSoldModelsCount(), kLevels);
    for (const SoldPicture& p : sold)
        EXPECT_EQ(saved.getSoldCount(p.name), 1) << p.name;
    const SoldPicture& last = sold.back();
    // The play leaves right after the last sale: at most a frame's income comes after it.
    EXPECT_GE(saved.Money, last.moneyAfter);
    EXPECT_NEAR(saved.Money, last.moneyAfter, last.moneyAfter * 0.01);
    const int levels[6] = {saved.PenLevel,   saved.SpeedLevel, saved.RewardLevel,
                           saved.WidthLevel, saved.SellLevel,  saved.OfflineLevel()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(levels[i], last.upgradeLevels[i]) << kTrackColumns[i];
    UserProgress::ResetInstance();
    engine::Folders::OverridePersistentData(std::nullopt);

    for (size_t i = 0; i < sold.size(); ++i) {
        const SoldPicture& p = sold[i];
        EXPECT_EQ(p.level, static_cast<int>(i) + 1);
        EXPECT_EQ(p.chapter, 1);
        EXPECT_EQ(p.chapterMaxSeconds, 40);
        EXPECT_GT(p.triangles, 0u);
        EXPECT_GT(p.drawingSeconds, 0.0f);
        EXPECT_GT(p.price, 0.0);
        EXPECT_DOUBLE_EQ(p.moneyAfter - p.moneyBefore, p.price);
        // No pigment before the fourth picture: the sale paid the offered price, or twice it
        // after a video.
        EXPECT_GT(p.area, 0.0);
        EXPECT_TRUE(std::abs(p.price - p.plainPrice) < 1e-3 * p.price ||
                    std::abs(p.price - 2.0 * p.plainPrice) < 1e-3 * p.price)
            << p.name << ": price " << p.price << ", offered " << p.plainPrice;
        EXPECT_EQ(p.pen, "basic");
        EXPECT_GE(p.waitingSeconds, 0.0);
        // Waiting is drawing with nothing to buy: never more than the picture's drawing time.
        EXPECT_LE(p.waitingSeconds, static_cast<double>(p.drawingSeconds) + 1e-3) << p.name;
        if (i > 0) {
            EXPECT_GT(p.playSeconds, sold[i - 1].playSeconds);
        }
    }
}

TEST(SimulateCommand, ShortSimulationLeavesTablesChartsAndReportAndTheSameSeedPlaysTheSame) {
    test::TempDir dir;
    const fs::path out = dir / "two";
    const Ran ran =
        Facet("simulate --levels 3 --runs 2 --seed 4 --rewards on --jobs 2 --out " + out.string());
    ASSERT_EQ(ran.status, 0) << ran.output;
    // Not a terminal: plain lines, the speed and where the report is.
    EXPECT_NE(ran.output.find("6/6 pictures, 2/2 plays done"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("simulated seconds per wall second"), std::string::npos);
    EXPECT_EQ(ran.output.find('\r'), std::string::npos);

    for (const int seed : {4, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path play = PlayFolder(out, seed);
        const CsvTable table = CsvTable::Parse(Read(play / "run.csv"));
        EXPECT_EQ(table.header(), kRunColumns);
        EXPECT_EQ(table.rows().size(), static_cast<size_t>(kLevels));
        ExpectTableAgreesWithSave(play);
        EXPECT_NE(Read(play / "autoplay.txt").find("sold 3 pictures"), std::string::npos);
    }
    const CsvTable summary = CsvTable::Parse(Read(out / "summary.csv"));
    EXPECT_EQ(summary.rows().size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(summary.rows()[0][summary.Column("plays")], "2");
    const CsvTable chapters = CsvTable::Parse(Read(out / "chapters.csv"));
    ASSERT_EQ(chapters.rows().size(), 1u);
    EXPECT_EQ(chapters.rows()[0][chapters.Column("complete")], "no");

    const std::string report = Read(out / "report.html");
    for (const char* chart : kCharts) {
        SCOPED_TRACE(chart);
        std::string why;
        const auto svg = test::SvgSize(out / "charts" / (std::string(chart) + ".svg"), why);
        ASSERT_TRUE(svg) << why;
        const auto png = test::PngSize(out / "charts" / (std::string(chart) + ".png"), why);
        ASSERT_TRUE(png) << why;
        EXPECT_EQ(*svg, *png);
        // One configuration: one panel wide; the upgrades have a row per way of playing.
        EXPECT_EQ(png->width, 800);
        EXPECT_EQ(png->height, 40 + 460);
        EXPECT_NE(report.find("charts/" + std::string(chart) + ".svg"), std::string::npos);
    }

    // The second play alone, started again: the same game to the last figure.
    const fs::path again = dir / "again";
    const Ran one = Facet("simulate --levels 3 --runs 1 --seed 5 --rewards on --jobs 1 --out " +
                          again.string());
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_EQ(Read(PlayFolder(again, 5) / "run.csv"), Read(PlayFolder(out, 5) / "run.csv"));
    EXPECT_NE(Read(PlayFolder(out, 4) / "run.csv"), Read(PlayFolder(out, 5) / "run.csv"));
}

TEST(SimulateCommand, ABrokenConfigurationIsRefusedBeforeAnythingIsPlayed) {
    test::TempDir dir;
    fs::create_directories(dir / "broken");
    std::ofstream(dir / "broken" / "pigment.config")
        << "free line\n"
           "pigments_name,skin_piece,upgrade_minprice,upgrade_maxprice,diamond_consumed,"
           "interval_levels,first_display\n"
           "rainbow,three,10%,20%,50,3,9\n";
    const Ran ran = Facet("simulate --levels 3 --configs " + (dir / "broken").string() + " --out " +
                          (dir / "out").string());
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.output.find("--configs " + (dir / "broken").string() + ": " +
                              (dir / "broken" / "pigment.config").string() +
                              ", line 3, column \"skin_piece\": \"three\" is not a whole number"),
              std::string::npos)
        << ran.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "plays"));
}

TEST(SimulateCommand, AnotherConfigurationIsPlayedAndChartedBesideTheShippedOne) {
    test::TempDir dir;
    fs::create_directories(dir / "quick" / "Configs");
    std::ofstream(dir / "quick" / "Configs" / "chapters.config")
        << "chapter_name,levels_count,max_draw_time\n"
           "First Strokes,6,30\nMeadow,12,50\nOrchard,16,60\nSeaside,18,70\nForest,20,80\n"
           "Savanna,22,90\nRiverbank,24,100\nMountains,24,110\nKitchen,26,120\nWinter,26,135\n"
           "Jungle,27,150\nIslands,28,165\nNight Sky,30,180\nGrand Gallery,30,210\n";
    const fs::path out = dir / "out";
    const Ran ran = Facet("simulate --levels 2 --rewards off --jobs 2 --configs " +
                          (dir / "quick").string() + " --out " + out.string());
    ASSERT_EQ(ran.status, 0) << ran.output;
    const fs::path shipped = out / "plays" / "shipped" / "rewards-off" / "seed-1" / "run.csv";
    const fs::path quick = out / "plays" / "quick" / "rewards-off" / "seed-1" / "run.csv";
    for (const fs::path& table : {shipped, quick}) {
        SCOPED_TRACE(table.string());
        const std::vector<SoldPicture> sold = ReadRunCsv(Read(table));
        ASSERT_EQ(sold.size(), 2u);
        EXPECT_EQ(sold[0].chapterMaxSeconds, table == quick ? 30 : 40);
    }
    // A panel per configuration, side by side.
    std::string why;
    const auto png = test::PngSize(out / "charts" / "drawing_time.png", why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->width, 2 * 800);
    const CsvTable summary = CsvTable::Parse(Read(out / "summary.csv"));
    EXPECT_EQ(summary.rows().size(), 2u * 2u);
}

TEST(SimulateCommand, WithoutJobsItPlaysAsManyAtATimeAsItHasCores) {
    // Pinned to one core (the first this test may use), a simulation plays one game at a time,
    // not as many as the machine has cores.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    test::TempDir dir;
    const Ran ran =
        Facet("simulate --levels 1 --runs 2 --rewards off --out " + (dir / "out").string(),
              "taskset -c " + std::to_string(first) + " ");
    ASSERT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("2 plays, 1 at a time"), std::string::npos) << ran.output;
}

TEST(SimulateCommand, HelpNamesTheOptionsAndWhatIsWritten) {
    const Ran ran = Facet("simulate --help");
    EXPECT_EQ(ran.status, 0);
    for (const char* text : {"--levels", "--runs", "--seed", "--rewards", "--configs", "--jobs",
                             "--out", "report.html", "run.csv"})
        EXPECT_NE(ran.output.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace facet::app
