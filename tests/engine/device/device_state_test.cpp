#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/screen.h"
#include "engine/device/share.h"
#include "engine/device/vibration.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::engine {
namespace {

TEST(Screen, KeepsTheSizeTheBackendSetsAndNeverZero) {
    Screen::SetSize(1080, 2160);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2160);
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(FrameRate, KeepsTheTarget) {
    FrameRate::SetTarget(60);
    EXPECT_EQ(FrameRate::Target(), 60);
    FrameRate::SetTarget(-1);
}

TEST(Vibration, CountsEachPulseAndTellsTheObserver) {
    Vibration::ResetCount();
    std::vector<int> pulses;
    auto previous = Vibration::SetObserver([&pulses](int ms) { pulses.push_back(ms); });
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::PulseCount(), 2);
    EXPECT_EQ(pulses,
              (std::vector<int>{Vibration::kPulseMilliseconds, Vibration::kPulseMilliseconds}));
    Vibration::SetObserver(previous);
    Vibration::ResetCount();
}

TEST(Share, HandsOverAnExistingFileAndRefusesAMissingOne) {
    test::TempDir dir;
    const auto file = dir / "screenshot.png";
    std::ofstream(file) << "png";
    std::vector<std::filesystem::path> shared;
    auto previous =
        Share::SetObserver([&shared](const std::filesystem::path& p) { shared.push_back(p); });
    test::LogCapture log;
    EXPECT_TRUE(Share::ShareFile(file));
    EXPECT_FALSE(Share::ShareFile(dir / "missing.png"));
    EXPECT_EQ(shared, std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(log.ContainsError("missing.png"));
    Share::SetObserver(previous);
}

}  // namespace
}  // namespace facet::engine
