#pragma once
// `facet simulate`: plays of the real game headless, in parallel processes, for the shipped
// configuration and any others given, with and without rewards; then the tables, the charts and
// report.html in the output folder:
//   OUT/report.html, OUT/summary.csv, OUT/chapters.csv, OUT/charts/NAME.svg|.png
//   OUT/plays/CONFIG/rewards-on|off/seed-S/{run.csv, autoplay.txt, stderr.txt, data/}
//   OUT/configs/CONFIG/  (the resources folder a --configs configuration is played with)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace facet::app {

struct SimulateOptions {
    int levels = 309;
    int runs = 1;
    uint64_t seed = 1;  // play k of each set plays seed + k
    bool rewardsOn = true;
    bool rewardsOff = true;
    std::vector<std::filesystem::path> configs;
    int jobs = 1;
    std::filesystem::path out;
    std::filesystem::path executable;  // started once per play
    std::filesystem::path resources;   // the shipped resources folder
    bool terminal = false;             // draw a progress bar (else plain lines)
};

// Runs the simulation; returns the process exit status (0 when every play sold every picture
// asked for). Faults the user can fix (a broken configuration) throw std::runtime_error before
// any play starts.
int RunSimulation(const SimulateOptions& options, std::FILE* out);

}  // namespace facet::app
