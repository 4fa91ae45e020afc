#pragma once
// One play of a simulation, in a process of its own: the autoplay player from a fresh data
// folder, its lines kept in the play's folder beside the table of its sales. It tells the
// process that started it of every sale with one line on stdout,
//     sold LEVEL PLAY_SECONDS
// and ends with
//     done SIMULATED_SECONDS WALL_SECONDS
// Everything else it has to say goes to stderr.

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace facet::app {

struct PlayOptions {
    int levels = 309;
    bool rewards = true;
    uint64_t seed = 1;
    std::filesystem::path resources;  // the resources folder with the configuration to play
    std::filesystem::path folder;     // the play's own folder (made afresh)
    double maxSeconds = 1000.0 * 3600.0;
};

// The names of what a play leaves in its folder.
inline constexpr const char* kPlayTable = "run.csv";
inline constexpr const char* kPlayLines = "autoplay.txt";
inline constexpr const char* kPlayData = "data";

// Plays and writes the table (also when the play stopped early, with what was sold). Returns
// whether every picture asked for was sold; `why` says what went wrong otherwise.
bool RunPlay(const PlayOptions& options, std::ostream& progress, std::string& why);

}  // namespace facet::app
