#pragma once
// The charts of a simulation, each with one panel per configuration (side by side) and the plays
// with and without rewards in each panel (the upgrade levels take a panel per way of playing):
//   drawing_time  drawing seconds per picture against the chapter's maximum
//   play_time     total play time up to each picture
//   price_money   sale price and money after the sale per picture, on a log scale
//   upgrades      the six upgrade levels over play time
//   waiting       minutes per chapter spent drawing with nothing affordable
//   chapter_time  hours each chapter takes
// Medians, with the spread across plays as a light band where it helps.

#include <string>
#include <vector>

#include "app/simulate/chart.h"
#include "app/simulate/economy_summary.h"

namespace facet::app {

struct NamedChart {
    std::string name;     // the files' stem
    std::string caption;  // what it shows, for the report
    Chart chart;
};

std::vector<NamedChart> EconomyCharts(const std::vector<PlaySetSummary>& sets);

}  // namespace facet::app
