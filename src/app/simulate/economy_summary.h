#pragma once
// What the plays of a simulation add up to: for each configuration and way of playing (rewards
// taken or not), every picture's figures across the plays as the median and the spread (the
// smallest and largest), and the same per chapter (the time it takes, the time spent waiting
// with nothing to buy, the videos watched).

#include <string>
#include <vector>

#include "app/autoplay/autoplay_run.h"

namespace facet::app {

struct Spread {
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;
    int count = 0;
};

// The median (the mean of the middle two for an even count) and the extremes; all zero for none.
Spread SpreadOf(std::vector<double> values);

struct PictureSummary {
    int level = 0;
    std::string name;
    int chapter = 0;
    int chapterMaxSeconds = 0;
    int triangles = 0;
    Spread drawingSeconds, playHours, price, moneyAfter, waitingSeconds, rewardsTaken;
    Spread upgradeLevels[6];
};

struct ChapterSummary {
    int chapter = 0;
    int pictures = 0;       // pictures of the chapter every play reached
    bool complete = false;  // every play sold its last picture
    Spread hours;           // from the sale before its first picture to the sale of its last
    Spread endHours;        // play time at the sale of its last picture
    Spread waitingMinutes;
    Spread rewardsTaken;
    Spread drawingSeconds;  // per picture, over the chapter's pictures and the plays
};

struct PlaySet {
    std::string config;  // the configuration's label
    bool rewards = true;
    std::vector<uint64_t> seeds;
    std::vector<std::vector<SoldPicture>> plays;  // in the order of `seeds`
    std::vector<int> chapterSizes;                // pictures per chapter in this configuration

    std::string Name() const { return config + (rewards ? ", rewards on" : ", rewards off"); }
};

struct PlaySetSummary {
    std::string config;
    bool rewards = true;
    int plays = 0;
    std::vector<PictureSummary> pictures;  // levels every play reached
    std::vector<ChapterSummary> chapters;
    Spread totalHours;  // play time at the last picture every play sold
};

PlaySetSummary Summarise(const PlaySet& set);

// summary.csv: one row per configuration, way of playing and picture; chapters.csv: one per
// chapter. Each figure as NAME_median, NAME_min, NAME_max.
std::string SummaryCsv(const std::vector<PlaySetSummary>& sets);
std::string ChaptersCsv(const std::vector<PlaySetSummary>& sets);

}  // namespace facet::app
