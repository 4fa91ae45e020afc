#pragma once
// One simulated play as a table, one row per sold picture, and back. The columns, in order:
//   level, name, chapter, triangles, drawing_seconds, chapter_max_seconds, price, money_before,
//   money_after, pens_level, speed_level, reward_level, width_level, sell_level, offline_level,
//   pen, pigment, pigment_percent, rewards_taken, waiting_seconds, play_seconds
// Money is written to the shortest text that reads back to the same double, so a row can be
// held against the save the play left.

#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/autoplay_run.h"

namespace facet::app {

extern const std::vector<std::string> kRunColumns;
// The upgrade tracks in the order of SoldPicture::upgradeLevels, as the columns name them.
extern const char* const kTrackColumns[6];

std::string RunCsv(const std::vector<SoldPicture>& sold);
// Throws std::runtime_error for a table that is not a run's (a missing column, a number that
// does not read).
std::vector<SoldPicture> ReadRunCsv(std::string_view text);

}  // namespace facet::app
