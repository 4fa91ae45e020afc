#pragma once
// The game's real scene run headless: a fixed step of 1/60 s, a seeded random source, the
// silent sound driver and the chosen host. It drives frames and plays taps and swipes through
// the engine's scripted pointer, so whatever it does reaches the game the way a player's finger
// does. Every process-wide record (progress, upgrades, catalogue, ads settings, seams) starts
// fresh and is reset again when it goes.
//
//     HeadlessGame game(options);
//     game.Boot();                         // builds the scene; start-up runs in the first frame
//     game.Frames(60);                     // or game.Seconds(2.5f)
//     game.Tap(hud_nodes::kHelpButtonPath);   // press and release on the node's centre
//     game.Swipe({100, 500}, {400, 500}, 10);
//
// Taps and swipes take frames of their own (a tap: press frame, release frame).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/headless/found_nodes.h"
#include "app/scene/game_scene.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "progress/date_time.h"
#include "progress/user_progress.h"

namespace facet::engine {
class Node;
class RectTransform;
class ScriptedPointer;
class World;
}  // namespace facet::engine

namespace facet {
class GameController;
class HUD;
class PolyPicture;
class Speed2x;
class TouchControls;
}  // namespace facet

namespace facet::app {

class HeadlessGame {
  public:
    static constexpr float kStep = 1.0f / 60.0f;
    // 2026-06-01 12:00:00 UTC.
    static constexpr double kDefaultClockUnixSeconds = 1780315200.0;

    struct Options {
        int width = 540;  // screen pixels
        int height = 960;
        uint64_t seed = 7;
        std::string lang = "en";
        std::string host = "desktop";  // or "none"
        scene::SceneOptions scene;
        // The data folder; unset keeps the one the process already uses.
        std::optional<std::filesystem::path> dataDir;
        // The packaged content; unset keeps the loader's current root.
        std::optional<std::filesystem::path> resources;
        // The UTC clock the game reads on pause and resume.
        DateTime clockStart = DateTime::FromUnixSeconds(kDefaultClockUnixSeconds);
        // True: the clock moves on by one step with every frame, as a real clock would while
        // the game runs; false: it only moves when told (AdvanceClock).
        bool clockFollowsFrames = false;
    };

    explicit HeadlessGame(Options options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    const Options& options() const { return options_; }

    // The player record (loaded from the data folder on first use). Set it up before Boot.
    UserProgress& Progress();
    void SetClock(DateTime now);
    DateTime Clock() const { return clock_; }
    void AdvanceClock(double seconds);

    // Builds the scene. Start-up runs in the first frame.
    void Boot();
    bool booted() const { return world_ != nullptr; }

    void Frames(int n);
    void Seconds(float seconds);  // the nearest whole number of frames
    // Frames run since Boot, taps and swipes included.
    int64_t framesRun() const { return frames_; }
    double simulatedSeconds() const {
        return static_cast<double>(frames_) * static_cast<double>(kStep);
    }

    // A node by path from the roots (hud_nodes::kHelpButtonPath and the other screens' paths), or
    // null.
    engine::Node* Find(std::string_view path) const;
    // Where the node's rectangle is centred on the screen, with the layout brought up to date;
    // unset when the node does not exist, is not active or has no rectangle.
    std::optional<engine::Vec2> ScreenCenterOf(std::string_view path) const;
    // The node's rectangle on the screen (its size shows a popup still growing), likewise.
    std::optional<engine::Rect> ScreenRectOf(std::string_view path) const;
    // The same for a node already in hand (one that shares its path with a sibling, such as a
    // cell on the second of two pages that are both called "Page").
    std::optional<engine::Rect> ScreenRectOf(const engine::Node& node) const;
    // Presses and releases at the screen centre of the node's rectangle (two frames). False,
    // and no frame run, when the node does not exist or is not active.
    bool Tap(std::string_view path);
    void TapAt(engine::Vec2 screen);
    // Press at `from`, glide to `to` over `frames` frames, release (frames + 2 frames).
    void Swipe(engine::Vec2 from, engine::Vec2 to, int frames);
    // Where the drawing area can be tapped without hitting a button.
    engine::Vec2 DrawingAreaPoint() const;

    // The application going to the background and coming back.
    void Pause();
    void Resume();

    engine::World& world() const { return *world_; }
    HUD* hud() const;
    GameController* controller() const;
    PolyPicture* picture() const;
    TouchControls* touch() const;
    Speed2x* gauge() const;
    double money() const;

  private:
    void ResetProcessState();
    engine::RectTransform* ShownRect(std::string_view path) const;
    engine::RectTransform* ShownRect(const engine::Node* node) const;
    void Step();
    void RunPointerFrames(engine::ScriptedPointer& pointer);

    Options options_;
    std::filesystem::path previousRoot_;
    DateTime clock_;
    int64_t frames_ = 0;
    // The frame after which the layout was last brought up to date for a look at the screen:
    // between two frames nothing moves, however often the player looks.
    mutable int64_t layoutRefreshedAt_ = -1;
    mutable std::pair<int, int> layoutScreen_{0, 0};
    std::unique_ptr<engine::World> world_;
    mutable FoundNodes found_;
};

}  // namespace facet::app
