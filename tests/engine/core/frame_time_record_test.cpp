#include "engine/core/frame_time_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace facet::engine {
namespace {

TEST(FrameTimeRecord, TheOverlayFiguresCoverOnlyTheLastSeconds) {
    FrameTimeRecord record;
    EXPECT_EQ(record.RecentRate(1.0), 0.0);
    EXPECT_EQ(record.LongestRecentMs(1.0), 0.0);
    // A long stall, then four seconds of steady 50 ms frames.
    record.Record(0.5, 0.49);
    for (int i = 0; i < 80; ++i)
        record.Record(0.05, 0.01);
    EXPECT_NEAR(record.RecentRate(2.0), 20.0, 1e-6);
    EXPECT_NEAR(record.LongestRecentMs(2.0), 50.0, 1e-6);
    // The stall ended 4 s ago: inside a 5 s window, outside a 3 s one.
    EXPECT_NEAR(record.LongestRecentMs(5.0), 500.0, 1e-6);
    EXPECT_NEAR(record.LongestRecentMs(3.0), 50.0, 1e-6);
    // Nothing older than the kept window stays, whatever is asked.
    for (int i = 0; i < 40; ++i)
        record.Record(0.05, 0.01);
    EXPECT_NEAR(record.LongestRecentMs(60.0), 50.0, 1e-6);
    EXPECT_EQ(record.recordedFrames(), 121);
}

TEST(FrameTimeRecord, TheLogHasALineForEveryFrameAndRefusesAFolder) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "facet_frame_time_record_test.tsv";
    {
        FrameTimeRecord record;
        std::string error;
        ASSERT_TRUE(record.OpenLog(path, error)) << error;
        record.Record(0.0166, 0.004);
        record.Record(0.0335, 0.030);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "frame\tms\twork_ms\n1\t16.600\t4.000\n2\t33.500\t30.000\n");
    std::filesystem::remove(path);

    FrameTimeRecord record;
    std::string error;
    EXPECT_FALSE(record.OpenLog(std::filesystem::temp_directory_path(), error));
    EXPECT_NE(error.find("frame log"), std::string::npos);
    EXPECT_FALSE(record.logging());
}

}  // namespace
}  // namespace facet::engine
