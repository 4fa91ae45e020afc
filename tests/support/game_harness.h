#pragma once
// Boots the game's real scene headless for integration tests: a fresh data folder, a fixed
// step of 1/60 s, a seeded random source, English texts, the silent sound driver and the
// desktop host. Every process-wide record (progress, upgrades, catalogue, ads settings,
// seams) starts fresh and is reset again when the harness goes. The running itself is the
// game's headless runner (app/headless); this adds the test's own data folder and the source
// tree's resources.
//
//     GameHarness game;
//     game.Progress().Money = 500;         // before Boot: the record the game will find
//     game.Boot();                         // builds the scene; no frame has run yet
//     game.Frames(60);                     // or game.Seconds(2.5f)
//     game.Tap(hud_nodes::kHelpButtonPath);   // press and release on the node's centre
//     game.Swipe({100, 500}, {400, 500}, 10);
//     EXPECT_TRUE(game.hud()->help->activeSelf());
//
// Taps and swipes take frames of their own (a tap: press frame, release frame).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/headless/headless_game.h"

namespace facet::test {

class TempDir;

class GameHarness {
  public:
    static constexpr float kStep = app::HeadlessGame::kStep;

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
    UserProgress& Progress() { return game_->Progress(); }
    const std::filesystem::path& dataDir() const;
    // The wall clock the game reads on pause and resume; starts at 2026-06-01 12:00 UTC and
    // only moves when told.
    void SetClock(DateTime now) { game_->SetClock(now); }
    DateTime Clock() const { return game_->Clock(); }
    void AdvanceClock(double seconds) { game_->AdvanceClock(seconds); }

    // Builds the scene. Start-up runs in the first frame.
    void Boot() { game_->Boot(); }
    bool booted() const { return game_->booted(); }

    void Frames(int n) { game_->Frames(n); }
    void Seconds(float seconds) { game_->Seconds(seconds); }  // the nearest whole frame count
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

    // A node by path from the roots (hud_nodes::kHelpButtonPath and the other screens' paths), or
    // null.
    engine::Node* Find(std::string_view path) const { return game_->Find(path); }
    // Presses and releases at the screen centre of the node's rectangle (two frames). False,
    // and no frame run, when the node does not exist or is not active.
    bool Tap(std::string_view path) { return game_->Tap(path); }
    void TapAt(engine::Vec2 screen) { game_->TapAt(screen); }
    // Press at `from`, glide to `to` over `frames` frames, release (frames + 2 frames).
    void Swipe(engine::Vec2 from, engine::Vec2 to, int frames) { game_->Swipe(from, to, frames); }
    // Where the drawing area can be tapped without hitting a button.
    engine::Vec2 DrawingAreaPoint() const { return game_->DrawingAreaPoint(); }

    // The application going to the background and coming back.
    void Pause() { game_->Pause(); }
    void Resume() { game_->Resume(); }

    engine::World& world() const { return game_->world(); }
    HUD* hud() const { return game_->hud(); }
    GameController* controller() const { return game_->controller(); }
    PolyPicture* picture() const { return game_->picture(); }
    TouchControls* touch() const { return game_->touch(); }
    Speed2x* gauge() const { return game_->gauge(); }
    double money() const { return game_->money(); }

    // The headless game underneath, for code that drives a game the way the product does.
    app::HeadlessGame& game() { return *game_; }

  private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<app::HeadlessGame> game_;
};

}  // namespace facet::test
