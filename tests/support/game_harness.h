#pragma once
// Boots the game's real scene headless for integration tests: a fresh data folder, a fixed
// step of 1/60 s, a seeded random source, English texts, the silent sound driver and the
// desktop host. Every process-wide record (progress, upgrades, catalogue, ads settings,
// seams) starts fresh and is reset again when the harness goes.
//
//     GameHarness game;
//     game.Progress().Money = 500;         // before Boot: the record the game will find
//     game.Boot();                         // builds the scene; no frame has run yet
//     game.Frames(60);                     // or game.Seconds(2.5f)
//     game.Tap("HUD/DrawUI/HelpButton");   // press and release on the node's centre
//     game.Swipe({100, 500}, {400, 500}, 10);
//     EXPECT_TRUE(game.hud()->help->activeSelf());
//
// Taps and swipes take frames of their own (a tap: press frame, release frame).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/scene/game_scene.h"
#include "engine/core/vec2.h"
#include "progress/date_time.h"
#include "progress/user_progress.h"

namespace facet::engine {
class Node;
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

namespace facet::test {

class TempDir;

class GameHarness {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    struct Options {
        int width = 540;  // screen pixels
        int height = 960;
        uint64_t seed = 7;
        std::string lang = "en";
        std::string host = "desktop";  // or "none"
        scene::SceneOptions scene;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The player record (loaded from the data folder on first use). Set it up before Boot.
    UserProgress& Progress();
    const std::filesystem::path& dataDir() const;
    // The wall clock the game reads on pause and resume; starts at 2026-06-01 12:00 UTC and
    // only moves when told.
    void SetClock(DateTime now);
    DateTime Clock() const { return clock_; }
    void AdvanceClock(double seconds);

    // Builds the scene. Start-up runs in the first frame.
    void Boot();
    bool booted() const { return world_ != nullptr; }

    void Frames(int n);
    void Seconds(float seconds);  // the nearest whole number of frames
    // Frames until `done()` holds, at most `limit`; returns the number run.
    template <typename Done>
    int FramesUntil(Done done, int limit = 100000) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    // A node by path from the roots ("HUD/DrawUI/HelpButton"), or null.
    engine::Node* Find(std::string_view path) const;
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
    void RunPointerFrames(engine::ScriptedPointer& pointer);

    Options options_;
    std::unique_ptr<TempDir> dir_;
    std::filesystem::path previousRoot_;
    DateTime clock_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace facet::test
