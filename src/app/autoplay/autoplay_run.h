#pragma once
// Plays the game headless with the autoplay player until a number of pictures are sold, then
// leaves it through the pause path (which saves the record). Prints one line per sold picture
// and the totals.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/player_hands.h"
#include "app/autoplay/progress_watch.h"
#include "progress/date_time.h"

namespace facet::engine {
class RenderBackend;
}  // namespace facet::engine

namespace facet::app {

struct AutoplayOptions {
    int levels = 10;           // stop after this many pictures sold
    bool rewards = true;       // take rewarded videos where offered
    double maxSeconds = 7200;  // cap on simulated time
    uint64_t seed = 1;
    std::string lang = "en";
    std::string host = "desktop";
    // Unset: the process's data folder and resource root as they are.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resources;
    DateTime clockStart;
    // The close time stored when the run leaves the game: the real time by default, so the next
    // real start counts the time away from when the run ended, not from its simulated clock
    // (which runs ahead of the wall by the simulation's speed).
    std::function<DateTime()> closeClock;
    // A real renderer (offscreen GL) for the sell screen's frames, so sold pictures get their
    // icons as in the game; null: nothing is drawn and no icon is written.
    engine::RenderBackend* iconRenderer = nullptr;
};

struct SoldPicture {
    int level = 0;  // 1-based number in the whole game
    std::string name;
    size_t triangles = 0;
    float drawingSeconds = 0.0f;
    double price = 0.0;
    double moneyAfter = 0.0;
    std::string pen;              // the pen it was drawn with
    std::string pigment;          // applied on the sell screen; empty for none
    double pigmentPercent = 0.0;  // what the pigment added to the price
    // What happened from this sale to the next: rewards, purchases, a chapter completed.
    std::vector<std::string> then;
};

struct AutoplayResult {
    enum class Outcome { Done, TimeCap, NotSold };
    Outcome outcome = Outcome::Done;
    std::string message;  // why it stopped early
    std::vector<SoldPicture> sold;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    PlayerHands::Counts hands;
    std::map<std::string, int64_t> tapsByNode;  // node path → taps on it
    int64_t sellTaps = 0;                       // taps on the sell screen's two buttons
    int64_t upgradeTaps = 0;                    // taps on the six buy buttons
    double money = 0.0;                         // in the record after the pause
    int upgradeLevels[6] = {};   // pens, speed, reward, width, sell, offline, as saved
    ProgressWatch::Totals meta;  // pens, pigments, crystals, bundle, chapters at the end

    bool ok() const { return outcome == Outcome::Done; }
};

AutoplayResult RunAutoplay(const AutoplayOptions& options, std::ostream& out);

}  // namespace facet::app
