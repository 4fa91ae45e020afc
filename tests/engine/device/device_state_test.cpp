/*
 * Exercises the frame rate target, vibration and file sharing without needing real hardware.
 * Observers record what would be done, and the clipboard test uses SDL's dummy video driver. The
 * observers and settings are static, so each test puts back what it changed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>

#include "engine/device/frame_rate.h"
#include "engine/device/share.h"
#include "engine/device/vibration.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::engine {
namespace {

TEST(FrameRate, KeepsTheTarget) {
    FrameRate::SetTarget(60);
    EXPECT_EQ(FrameRate::Target(), 60);
    // The target is shared by the process, so the 60 must not stay behind.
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
    // The observer holds a reference to the local vector, so it has to be removed before the test
    // returns.
    Vibration::SetObserver(previous);
    Vibration::ResetCount();
}

TEST(Share, HandsOverAnExistingFileAndRefusesAMissingOne) {
    test::TempDir dir;
    const auto file = dir / "screenshot.png";
    // The temporary stream closes at the end of this statement, so the file is written before it
    // is shared.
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

TEST(Share, PutsThePathOnTheClipboardWhenAWindowSystemIsUp) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    test::TempDir dir;
    const auto file = dir / "screenshot.png";
    std::ofstream(file) << "png";
    EXPECT_TRUE(Share::ShareFile(file));
    // SDL hands over ownership of this text, which must be released with SDL_free.
    char* clipboard = SDL_GetClipboardText();
    EXPECT_EQ(std::string(clipboard), std::filesystem::absolute(file).string());
    SDL_free(clipboard);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace facet::engine
