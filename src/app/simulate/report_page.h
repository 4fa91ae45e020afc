#pragma once
// report.html: one page holding a simulation's charts (as the SVG files beside it, each linked
// to its PNG) with the figures: the speed reached, the plays, and per configuration and way of
// playing the hours each chapter takes, the waiting and the videos watched.

#include <string>
#include <vector>

#include "app/simulate/economy_charts.h"
#include "app/simulate/economy_summary.h"
#include "app/simulate/play_pool.h"

namespace facet::app {

struct ReportFigures {
    std::string command;  // how the simulation was asked for
    int levels = 0;
    int jobs = 0;
    double wallSeconds = 0.0;
    double simulatedSeconds = 0.0;  // all plays together
    double playWallSeconds = 0.0;   // the plays' own wall time, added up
};

struct ReportPlay {
    std::string set;  // the play set's name
    uint64_t seed = 0;
    const PlayJob* job = nullptr;
};

std::string ReportPage(const ReportFigures& figures, const std::vector<ReportPlay>& plays,
                       const std::vector<PlaySetSummary>& sets,
                       const std::vector<NamedChart>& charts);

}  // namespace facet::app
