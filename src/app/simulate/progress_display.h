#pragma once
// How a simulation shows how far it is: on a terminal one bar redrawn in place, at most a few
// times a second; otherwise (a log, a pipe) a plain line every so often and one when a play
// ends. Both give the pictures done, the simulated hours, the wall time and the time left,
// estimated from the pictures done so far.

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/simulate/play_pool.h"

namespace facet::app {

class ProgressDisplay {
  public:
    ProgressDisplay(std::FILE* out, bool terminal, int totalPictures);

    void Show(const std::vector<PlayJob>& plays);
    // Ends the bar's line (the next output starts on a line of its own).
    void Finish(const std::vector<PlayJob>& plays);

    double wallSeconds() const;

  private:
    std::string Line(const std::vector<PlayJob>& plays) const;

    std::FILE* out_;
    bool terminal_;
    int total_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    int finishedShown_ = 0;
};

}  // namespace facet::app
