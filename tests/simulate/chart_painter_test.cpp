// The charts as files: the SVG is well-formed XML of the chart's size in pixels and the PNG
// decodes through libpng to the same size, whatever the panels hold.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/simulate/chart_painter.h"
#include "simulate/chart_files.h"
#include "support/temp_dir.h"

namespace facet::app {
namespace {

// Only x and y are filled; a Band also needs y2, which the caller sets on the returned series.
ChartSeries Series(ChartSeries::Style style, std::vector<double> x, std::vector<double> y) {
    ChartSeries s;
    s.label = "series";
    s.style = style;
    s.x = std::move(x);
    s.y = std::move(y);
    s.color = {0.2, 0.4, 0.8};
    return s;
}

// The stem carries no extension: each one is appended to the path as text. A failed ASSERT here
// leaves only this helper, so the calling test runs on.
void ExpectFilesOfSize(const Chart& chart, const std::filesystem::path& stem) {
    std::string why;
    const auto svg = test::SvgSize(stem.string() + ".svg", why);
    ASSERT_TRUE(svg) << why;
    EXPECT_EQ(*svg, (test::ImageSize{chart.width(), chart.height()}));
    const auto png = test::PngSize(stem.string() + ".png", why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(*png, (test::ImageSize{chart.width(), chart.height()}));
}

TEST(ChartPainter, PanelsOfEveryKindGiveAnSvgAndAPngOfTheChartsSize) {
    Chart chart;
    chart.title = "Every kind";
    chart.columns = 2;
    chart.panelWidth = 420;
    chart.panelHeight = 300;
    ChartPanel lines;
    lines.title = "lines, steps and a band";
    lines.xLabel = "level";
    lines.yLabel = "seconds";
    lines.integerX = true;
    lines.series.push_back(Series(ChartSeries::Style::Line, {1, 2, 3}, {5, 7, 6}));
    lines.series.push_back(Series(ChartSeries::Style::Steps, {1, 2, 3}, {8, 8, 9}));
    // The band's edges are y and y2: 4 to 6, 6 to 8 and 5 to 7, so the line's 5, 7, 6 runs inside
    // it.
    ChartSeries band = Series(ChartSeries::Style::Band, {1, 2, 3}, {4, 6, 5});
    band.y2 = {6, 8, 7};
    lines.series.push_back(band);
    ChartPanel log;
    log.title = "log scale with a zero and a gap";
    log.logY = true;
    // Zero has no logarithm and NaN has no place on any axis, while 10 to 1e12 spans eleven
    // decades. None of them may spoil the files.
    log.series.push_back(Series(ChartSeries::Style::Line, {1, 2, 3, 4},
                                {0.0, 10.0, std::numeric_limits<double>::quiet_NaN(), 1e12}));
    ChartPanel bars;
    bars.title = "bars";
    bars.categories = {"1", "2", "3"};
    bars.series.push_back(Series(ChartSeries::Style::Bars, {0, 1, 2}, {3, 0, 2}));
    bars.series.push_back(Series(ChartSeries::Style::Bars, {0, 1, 2}, {1, 4, 2}));
    // Four panels in two columns make two rows. The last panel has no series at all, so nothing
    // gives its axes a range.
    chart.panels = {lines, log, bars, ChartPanel{}};
    EXPECT_EQ(chart.rows(), 2);

    test::TempDir dir;
    WriteChart(chart, dir / "every");
    ExpectFilesOfSize(chart, dir / "every");
}

TEST(ChartPainter, AnUnwritableFolderIsAnError) {
    Chart chart;
    chart.panels.push_back(ChartPanel{});
    // The stem's parent folder does not exist, so neither file can be created, and the failure has
    // to surface as an exception.
    EXPECT_THROW(WriteChart(chart, "/nonexistent-folder/chart"), std::runtime_error);
}

}  // namespace
}  // namespace facet::app
