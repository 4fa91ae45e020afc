/*
 * Turns the summaries of the play sets into six charts. Five of them go through PerConfig, which
 * groups the sets by configuration label and has a callback fill one panel per group; Upgrades
 * lays out its own grid, as it needs a panel for each pair of configuration and way of playing.
 * Column and Levels pull matching y and x values out of a summary, and AddPerPicture joins them
 * into a median line with its band. The summaries are read through references and short-lived
 * pointers and are not changed.
 */
#include "app/simulate/economy_charts.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace facet::app {

namespace {

constexpr Rgb kRewardsOn{0.12, 0.42, 0.75};
constexpr Rgb kRewardsOff{0.90, 0.45, 0.05};
constexpr Rgb kLimit{0.45, 0.45, 0.45};
constexpr Rgb kTracks[6] = {{0.12, 0.47, 0.71}, {1.00, 0.50, 0.05}, {0.17, 0.63, 0.17},
                            {0.84, 0.15, 0.16}, {0.58, 0.40, 0.74}, {0.55, 0.34, 0.29}};
// The entries here, in kTracks and in PictureSummary::upgradeLevels are paired by index, so a
// track must have the same position in all three.
constexpr const char* kTrackLabels[6] = {"pens", "speed", "reward", "width", "sell", "offline"};

// Colour stands for the way of playing, so several lines of one set share it and need a label or
// dashes to tell them apart.
Rgb ColourOf(const PlaySetSummary& s) {
    return s.rewards ? kRewardsOn : kRewardsOff;
}

std::string Way(const PlaySetSummary& s) {
    return s.rewards ? "rewards on" : "rewards off";
}

// Labels come in the order they first appear in the sets, not sorted, and this fixes the order of
// the panels. Sets labelled A, A, B, B give A, B.
std::vector<std::string> Configs(const std::vector<PlaySetSummary>& sets) {
    std::vector<std::string> configs;
    for (const auto& s : sets)
        if (std::find(configs.begin(), configs.end(), s.config) == configs.end())
            configs.push_back(s.config);
    return configs;
}

Chart Frame(std::string title, std::size_t columns) {
    Chart chart;
    chart.title = std::move(title);
    // With no configurations the chart still gets one column, so the column count is never zero.
    chart.columns = static_cast<int>(std::max<std::size_t>(columns, 1));
    chart.panelWidth = 800;
    chart.panelHeight = 460;
    return chart;
}

using Field = std::function<double(const PictureSummary&)>;

// Gives one value per picture in the order of s.pictures, so two columns taken from the same
// summary have equal length and pair up as x and y.
std::vector<double> Column(const PlaySetSummary& s, const Field& f) {
    std::vector<double> v;
    for (const auto& p : s.pictures)
        v.push_back(f(p));
    return v;
}

std::vector<double> Levels(const PlaySetSummary& s) {
    return Column(s, [](const PictureSummary& p) { return static_cast<double>(p.level); });
}

// A median line with its spread as a band, per picture.
void AddPerPicture(ChartPanel& panel, const PlaySetSummary& s, const std::string& label,
                   const std::function<const Spread&(const PictureSummary&)>& spread,
                   bool dashed = false) {
    // With a single play the smallest, the median and the largest value are the same, so a band
    // would have no height and is left out.
    if (s.plays > 1) {
        ChartSeries band;
        band.style = ChartSeries::Style::Band;
        band.x = Levels(s);
        band.y = Column(s, [&](const PictureSummary& p) { return spread(p).min; });
        band.y2 = Column(s, [&](const PictureSummary& p) { return spread(p).max; });
        band.color = ColourOf(s);
        panel.series.push_back(std::move(band));
    }
    ChartSeries line;
    line.label = label;
    line.x = Levels(s);
    line.y = Column(s, [&](const PictureSummary& p) { return spread(p).median; });
    line.color = ColourOf(s);
    line.dashed = dashed;
    panel.series.push_back(std::move(line));
}

// One panel per configuration, each holding every way of playing.
template <typename Fill>
Chart PerConfig(const std::vector<PlaySetSummary>& sets, std::string title, Fill fill) {
    // The labels are taken from the sets themselves, so each one matches at least one set and the
    // callback is never handed an empty list.
    const std::vector<std::string> configs = Configs(sets);
    Chart chart = Frame(std::move(title), configs.size());
    for (const std::string& config : configs) {
        ChartPanel panel;
        panel.title = config;
        // These point into the caller's vector, which outlives the call; the callback has to use
        // them before it returns rather than keep them. They stay in the order of the sets, which
        // is also the order the callbacks add their series in.
        std::vector<const PlaySetSummary*> mine;
        for (const auto& s : sets)
            if (s.config == config)
                mine.push_back(&s);
        fill(panel, mine);
        chart.panels.push_back(std::move(panel));
    }
    return chart;
}

// Empty when no set has more than one play, which matches AddPerPicture drawing no band in that
// case. Otherwise it gives the largest number of plays found in a set.
std::string PlaysNote(const std::vector<PlaySetSummary>& sets) {
    int plays = 0;
    for (const auto& s : sets)
        plays = std::max(plays, s.plays);
    return plays > 1 ? fmt::format(" (median of {} plays, band: smallest to largest)", plays)
                     : std::string();
}

NamedChart DrawingTime(const std::vector<PlaySetSummary>& sets) {
    Chart chart = PerConfig(sets, "Drawing time per picture" + PlaysNote(sets),
                            [](ChartPanel& panel, const std::vector<const PlaySetSummary*>& mine) {
                                panel.xLabel = "level";
                                panel.integerX = true;
                                panel.yLabel = "drawing seconds";
                                // The limit belongs to the configuration, not to the way of
                                // playing, so it is drawn once, from the first set, and runs over
                                // the levels that set reached. The test guards front(), which must
                                // not be called on an empty vector.
                                if (!mine.empty()) {
                                    ChartSeries limit;
                                    limit.label = "chapter's maximum";
                                    limit.style = ChartSeries::Style::Steps;
                                    limit.x = Levels(*mine.front());
                                    limit.y = Column(*mine.front(), [](const PictureSummary& p) {
                                        return static_cast<double>(p.chapterMaxSeconds);
                                    });
                                    limit.color = kLimit;
                                    limit.dashed = true;
                                    panel.series.push_back(std::move(limit));
                                }
                                for (const PlaySetSummary* s : mine)
                                    AddPerPicture(panel, *s, Way(*s),
                                                  [](const PictureSummary& p) -> const Spread& {
                                                      // The lambda spells out its reference return type
                                                      // because a deduced one would be a plain Spread, and
                                                      // the std::function would then hand AddPerPicture a
                                                      // reference to a copy already destroyed. The
                                                      // selectors in the other charts do the same.
                                                      return p.drawingSeconds;
                                                  });
                            });
    return {"drawing_time",
            "Seconds each picture took to draw, against the drawing time its chapter sizes "
            "pictures to.",
            std::move(chart)};
}

// Plots the running total of play time at each sale, not the time spent on one picture, so a steep
// stretch of the line marks pictures that took long to reach.
NamedChart PlayTime(const std::vector<PlaySetSummary>& sets) {
    Chart chart = PerConfig(
        sets, "Total play time to each picture" + PlaysNote(sets),
        [](ChartPanel& panel, const std::vector<const PlaySetSummary*>& mine) {
            panel.xLabel = "level";
            panel.integerX = true;
            panel.yLabel = "hours played at the sale";
            for (const PlaySetSummary* s : mine)
                AddPerPicture(panel, *s, Way(*s),
                              [](const PictureSummary& p) -> const Spread& { return p.playHours; });
        });
    return {"play_time", "Simulated hours from a new game to the sale of each picture.",
            std::move(chart)};
}

NamedChart PriceMoney(const std::vector<PlaySetSummary>& sets) {
    Chart chart = PerConfig(
        sets, "Sale price and money per picture (log scale, medians)",
        [](ChartPanel& panel, const std::vector<const PlaySetSummary*>& mine) {
            panel.xLabel = "level";
            panel.integerX = true;
            panel.yLabel = "money";
            panel.logY = true;
            for (const PlaySetSummary* s : mine) {
                AddPerPicture(panel, *s, "price, " + Way(*s),
                              [](const PictureSummary& p) -> const Spread& { return p.price; });
                // Built by hand instead of through AddPerPicture, so the money line gets no band.
                // It has the colour of the price line of the same set, and the dashes part the
                // two.
                ChartSeries money;
                money.label = "money after the sale, " + Way(*s);
                money.x = Levels(*s);
                money.y = Column(*s, [](const PictureSummary& p) { return p.moneyAfter.median; });
                money.color = ColourOf(*s);
                money.dashed = true;
                panel.series.push_back(std::move(money));
            }
        });
    return {"price_money",
            "What each picture sold for and the money held right after its sale. Price includes "
            "the pen's and the pigment's percentages and the doubled sale when a video was "
            "watched.",
            std::move(chart)};
}

NamedChart Upgrades(const std::vector<PlaySetSummary>& sets) {
    const std::vector<std::string> configs = Configs(sets);
    // The column count makes the grid: with configurations A and B the panels are added as A on, B
    // on, A off, B off, which two columns turn into one row per way of playing.
    Chart chart = Frame("Upgrade levels over play time (medians)", configs.size());
    // A row per way of playing, a column per configuration.
    for (const bool rewards : {true, false}) {
        for (const std::string& config : configs) {
            const auto it = std::find_if(sets.begin(), sets.end(), [&](const PlaySetSummary& s) {
                return s.config == config && s.rewards == rewards;
            });
            // A combination that was not played gets no panel, rather than an empty one.
            if (it == sets.end())
                continue;
            ChartPanel panel;
            panel.title = it->config + ", " + Way(*it);
            panel.xLabel = "hours played";
            panel.yLabel = "level";
            panel.legend = ChartPanel::Corner::BottomRight;
            for (int t = 0; t < 6; ++t) {
                ChartSeries track;
                track.label = kTrackLabels[t];
                track.style = ChartSeries::Style::Steps;
                // A new game starts with every track at level 0.
                track.x = {0.0};
                track.y = {0.0};
                // Levels are known at the sales, so an upgrade bought between two sales shows from
                // the later one. A track at level 2 at a first sale 0.5 hours in gives the points
                // (0, 0) and (0.5, 2). Hours and level are medians taken separately, so a point
                // need not match any single play.
                for (const PictureSummary& p : it->pictures) {
                    track.x.push_back(p.playHours.median);
                    track.y.push_back(p.upgradeLevels[t].median);
                }
                track.color = kTracks[t];
                panel.series.push_back(std::move(track));
            }
            chart.panels.push_back(std::move(panel));
        }
    }
    return {"upgrades",
            "The level of each of the six upgrade tracks at each sale, against the play time of "
            "that sale.",
            std::move(chart)};
}

// Shared by the charts that show one figure per chapter; the value function picks that figure out
// of the summary. The callback captures the parameters by reference, which holds because PerConfig
// runs it before returning.
NamedChart PerChapterBars(const std::vector<PlaySetSummary>& sets, std::string name,
                          std::string title, std::string yLabel, std::string caption,
                          const std::function<double(const ChapterSummary&)>& value) {
    Chart chart = PerConfig(sets, std::move(title),
                            [&](ChartPanel& panel, const std::vector<const PlaySetSummary*>& mine) {
                                panel.xLabel = "chapter";
                                panel.yLabel = yLabel;
                                // The axis covers the longest list of chapters among the sets. If
                                // one way of playing reached five chapters and the other three,
                                // there are five categories and the second has bars in the first
                                // three.
                                std::size_t chapters = 0;
                                for (const PlaySetSummary* s : mine)
                                    chapters = std::max(chapters, s->chapters.size());
                                for (std::size_t c = 0; c < chapters; ++c)
                                    panel.categories.push_back(fmt::format("{}", c + 1));
                                for (const PlaySetSummary* s : mine) {
                                    ChartSeries bars;
                                    bars.label = Way(*s);
                                    bars.style = ChartSeries::Style::Bars;
                                    for (std::size_t c = 0; c < s->chapters.size(); ++c) {
                                        // A bar's x is the index of its category, counted from 0,
                                        // while the category labels count from 1: the bar at x = 0
                                        // stands over "1". The labels come from the position in
                                        // the list, so they agree with the chapter numbers as long
                                        // as those run from 1 without gaps.
                                        bars.x.push_back(static_cast<double>(c));
                                        bars.y.push_back(value(s->chapters[c]));
                                    }
                                    bars.color = ColourOf(*s);
                                    panel.series.push_back(std::move(bars));
                                }
                            });
    return {std::move(name), std::move(caption), std::move(chart)};
}

}  // namespace

// Each name serves as a file stem, so names must stay distinct when a chart is added. With no sets
// all six charts are still returned, without panels.
std::vector<NamedChart> EconomyCharts(const std::vector<PlaySetSummary>& sets) {
    std::vector<NamedChart> charts;
    charts.push_back(DrawingTime(sets));
    charts.push_back(PlayTime(sets));
    charts.push_back(PriceMoney(sets));
    charts.push_back(Upgrades(sets));
    charts.push_back(PerChapterBars(
        sets, "waiting", "Waiting with nothing affordable, per chapter (medians)", "minutes",
        "Minutes of drawing per chapter during which no upgrade was affordable.",
        [](const ChapterSummary& c) { return c.waitingMinutes.median; }));
    charts.push_back(PerChapterBars(
        sets, "chapter_time", "Play time per chapter (medians)", "hours",
        "Hours from the sale before a chapter's first picture to the sale of its last (a chapter "
        "the plays did not finish counts the pictures they reached).",
        [](const ChapterSummary& c) { return c.hours.median; }));
    return charts;
}

}  // namespace facet::app
