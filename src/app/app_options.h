#pragma once
// Options of the `facet` command line that the game and its subcommands share.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace facet::app {

// How the game is run: a window for players, offscreen GL for screenshots, or headless (no GL,
// no window, no sound device) for tests and simulation.
enum class RunMode { Window, Offscreen, Headless };

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;  // default: the XDG data folder
    uint64_t seed = 0;                             // 0: seeded from the clock
    std::optional<std::string> lang;               // default: the system language
    std::optional<std::filesystem::path> screenshot;
    int frames = 1;
    int width = 540;  // pixels of the window or offscreen surface at start
    int height = 960;
    RunMode mode = RunMode::Window;
    std::string host = "desktop";  // "desktop" or "none"
    std::string promo;             // a cross-promotion for the desktop host: "icon URL&text"
    std::string model = "NotSet";
    bool verbose = false;
    std::string show;  // a panel to open shortly before the screenshot (development)
    std::optional<std::filesystem::path> frameLog;  // every frame's time, one line a frame
};

// A failure of a command that the user can act on: printed as one line, exit status 1.
struct CommandError {
    std::string message;
};

}  // namespace facet::app
