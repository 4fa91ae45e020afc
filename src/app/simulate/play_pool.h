#pragma once
// Runs the plays of a simulation as child processes of this executable, at most `jobs` at a
// time, and follows each through the lines it writes (see play_worker.h). A child's stderr goes
// to a file in its own folder, so a failing play can say why without garbling the progress.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace facet::app {

struct PlayJob {
    std::vector<std::string> arguments;  // after the executable's name
    std::filesystem::path folder;        // the play's folder (holds its stderr file)
    // Filled in as the play goes:
    int sold = 0;
    double playSeconds = 0.0;  // simulated, at the last sale (the whole play once done)
    double wallSeconds = 0.0;  // as the play measured itself
    bool finished = false;
    bool ok = false;
    std::string failure;  // the last line the play wrote to stderr, when it failed
};

class PlayPool {
  public:
    using Progress = std::function<void(const std::vector<PlayJob>&)>;

    PlayPool(std::filesystem::path executable, int jobs)
        : executable_(std::move(executable)), jobs_(jobs) {}

    // Runs every job to its end; `progress` is called whenever a job reports something, and
    // every `tick` seconds of wall time even when none does.
    void Run(std::vector<PlayJob>& plays, const Progress& progress, double tick = 1.0);

  private:
    std::filesystem::path executable_;
    int jobs_;
};

}  // namespace facet::app
