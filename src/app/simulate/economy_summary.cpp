/*
 * Boils raw plays down to medians and extremes and writes them as two tables. Summarise cuts the
 * plays to the number of pictures they all sold, then passes each figure across the plays through
 * SpreadOf, first per picture and then per run of pictures in one chapter. Names, levels and
 * chapters are read from the first play, so the i-th sale has to be the same picture in each play.
 * SummaryCsv and ChaptersCsv flatten the results, with header and cells built in the same order.
 */
#include "app/simulate/economy_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/simulate/csv_table.h"
#include "app/simulate/run_csv.h"

namespace facet::app {

namespace {

// The order median, min, max has to stay the same here and in AddSpread, since nothing else ties a
// cell to its heading.
void AddSpreadColumns(std::vector<std::string>& header, const std::string& name) {
    for (const char* part : {"_median", "_min", "_max"})
        header.push_back(name + part);
}

void AddSpread(std::vector<std::string>& row, const Spread& s) {
    // Six significant digits: 0.5 is written as 0.5 and 1234567.8 as 1.23457e+06.
    row.push_back(fmt::format("{:.6g}", s.median));
    row.push_back(fmt::format("{:.6g}", s.min));
    row.push_back(fmt::format("{:.6g}", s.max));
}

}  // namespace

// Takes its values by copy because it sorts them. For 4, 1, 3, 2 the sorted middle pair is 2 and
// 3, so the median is 2.5, with extremes 1 and 4; for 5, 1, 9 the median is the element at index
// 1, which is 5.
Spread SpreadOf(std::vector<double> values) {
    Spread s;
    s.count = static_cast<int>(values.size());
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    s.min = values.front();
    s.max = values.back();
    return s;
}

PlaySetSummary Summarise(const PlaySet& set) {
    PlaySetSummary out;
    out.config = set.config;
    out.rewards = set.rewards;
    out.plays = static_cast<int>(set.plays.size());
    if (set.plays.empty())
        return out;
    // Starts at the largest value so that the first play replaces it. Plays of 12, 9 and 10
    // pictures give 9; a play that sold nothing gives 0, and then no pictures or chapters come
    // out.
    std::size_t reached = std::numeric_limits<std::size_t>::max();
    for (const auto& play : set.plays)
        reached = std::min(reached, play.size());

    // Gathers one value per play for the i-th sale. The index needs no check because i stays below
    // the length of the shortest play.
    const auto across = [&](std::size_t i, auto field) {
        std::vector<double> values;
        for (const auto& play : set.plays)
            values.push_back(field(play[i]));
        return SpreadOf(std::move(values));
    };
    for (std::size_t i = 0; i < reached; ++i) {
        const SoldPicture& first = set.plays.front()[i];
        PictureSummary p;
        p.level = first.level;
        p.name = first.name;
        p.chapter = first.chapter;
        p.chapterMaxSeconds = first.chapterMaxSeconds;
        p.triangles = static_cast<int>(first.triangles);
        p.drawingSeconds = across(i, [](const SoldPicture& s) { return s.drawingSeconds; });
        p.playHours = across(i, [](const SoldPicture& s) { return s.playSeconds / 3600.0; });
        p.price = across(i, [](const SoldPicture& s) { return s.price; });
        p.moneyAfter = across(i, [](const SoldPicture& s) { return s.moneyAfter; });
        p.waitingSeconds = across(i, [](const SoldPicture& s) { return s.waitingSeconds; });
        p.rewardsTaken =
            across(i, [](const SoldPicture& s) { return static_cast<double>(s.rewardsTaken); });
        for (int t = 0; t < 6; ++t)
            p.upgradeLevels[t] = across(
                i, [t](const SoldPicture& s) { return static_cast<double>(s.upgradeLevels[t]); });
        out.pictures.push_back(std::move(p));
    }
    // Play time is a running total, so the figure at the last common picture is the total. The
    // test guards back() on an empty vector.
    if (reached > 0)
        out.totalHours = out.pictures.back().playHours;

    // Chapters in order of the pictures reached.
    std::size_t begin = 0;
    while (begin < reached) {
        const int chapter = set.plays.front()[begin].chapter;
        std::size_t end = begin;
        // A chapter is a run of neighbouring pictures with the same number: chapters 1, 1, 1, 2, 2
        // give the ranges 0 to 3 and 3 to 5, ends excluded. The picture at begin always matches
        // itself, so each round moves forward.
        while (end < reached && set.plays.front()[end].chapter == chapter)
            ++end;
        ChapterSummary c;
        c.chapter = chapter;
        c.pictures = static_cast<int>(end - begin);
        // Chapters count from 1 and the sizes from index 0; the range tests come first so that the
        // lookup stays inside the vector. A chapter cut short by the slowest play has too few
        // pictures and is not complete.
        c.complete = chapter >= 1 && chapter <= static_cast<int>(set.chapterSizes.size()) &&
                     c.pictures == set.chapterSizes[static_cast<std::size_t>(chapter - 1)];
        std::vector<double> hours, endHours, waiting, rewards, drawing;
        for (const auto& play : set.plays) {
            // The clock starts at the sale before the chapter, or at 0 for the first one. With
            // sales at 3600, 7200 and 9000 seconds and a chapter holding the last two, it runs
            // from 3600 to 9000, which is 1.5 hours.
            const double from = begin == 0 ? 0.0 : play[begin - 1].playSeconds;
            const double to = play[end - 1].playSeconds;
            hours.push_back((to - from) / 3600.0);
            endHours.push_back(to / 3600.0);
            double w = 0.0;
            double r = 0.0;
            for (std::size_t i = begin; i < end; ++i) {
                w += play[i].waitingSeconds;
                r += play[i].rewardsTaken;
                // Gets a value per picture and play, so 3 pictures in 5 plays give 15. The other
                // lists get one total per play, which makes their medians medians of totals, not
                // sums of the pictures' medians.
                drawing.push_back(play[i].drawingSeconds);
            }
            waiting.push_back(w / 60.0);
            rewards.push_back(r);
        }
        c.hours = SpreadOf(hours);
        c.endHours = SpreadOf(endHours);
        c.waitingMinutes = SpreadOf(waiting);
        c.rewardsTaken = SpreadOf(rewards);
        c.drawingSeconds = SpreadOf(drawing);
        out.chapters.push_back(std::move(c));
        begin = end;
    }
    return out;
}

std::string SummaryCsv(const std::vector<PlaySetSummary>& sets) {
    std::vector<std::string> header = {
        "config", "rewards", "level", "name", "chapter", "triangles", "chapter_max_seconds",
        "plays"};
    // These names must follow the order of the Spread pointers in the row below. Add compares just
    // the number of fields, so a swapped pair would go unnoticed.
    for (const char* name : {"drawing_seconds", "play_hours", "price", "money_after",
                             "waiting_seconds", "rewards_taken"})
        AddSpreadColumns(header, name);
    // One name is needed per entry of upgradeLevels, or Add throws. Six tracks make 8 + 18 + 18 =
    // 44 columns.
    for (const char* track : kTrackColumns)
        AddSpreadColumns(header, track);
    CsvTable table(header);
    for (const PlaySetSummary& set : sets) {
        for (const PictureSummary& p : set.pictures) {
            std::vector<std::string> row = {set.config,
                                            set.rewards ? "on" : "off",
                                            fmt::format("{}", p.level),
                                            p.name,
                                            fmt::format("{}", p.chapter),
                                            fmt::format("{}", p.triangles),
                                            fmt::format("{}", p.chapterMaxSeconds),
                                            fmt::format("{}", set.plays)};
            for (const Spread* s : {&p.drawingSeconds, &p.playHours, &p.price, &p.moneyAfter,
                                    &p.waitingSeconds, &p.rewardsTaken})
                AddSpread(row, *s);
            for (const Spread& s : p.upgradeLevels)
                AddSpread(row, s);
            table.Add(std::move(row));
        }
    }
    return table.Text();
}

std::string ChaptersCsv(const std::vector<PlaySetSummary>& sets) {
    std::vector<std::string> header = {"config",   "rewards",  "chapter",
                                       "pictures", "complete", "plays"};
    // Paired by position with the pointers in the row loop, as in SummaryCsv: 6 plain columns and
    // 5 spreads of 3 make 21.
    for (const char* name :
         {"hours", "end_hours", "waiting_minutes", "rewards_taken", "drawing_seconds"})
        AddSpreadColumns(header, name);
    CsvTable table(header);
    for (const PlaySetSummary& set : sets) {
        for (const ChapterSummary& c : set.chapters) {
            std::vector<std::string> row = {set.config,
                                            set.rewards ? "on" : "off",
                                            fmt::format("{}", c.chapter),
                                            fmt::format("{}", c.pictures),
                                            c.complete ? "yes" : "no",
                                            fmt::format("{}", set.plays)};
            for (const Spread* s :
                 {&c.hours, &c.endHours, &c.waitingMinutes, &c.rewardsTaken, &c.drawingSeconds})
                AddSpread(row, *s);
            table.Add(std::move(row));
        }
    }
    return table.Text();
}

}  // namespace facet::app
