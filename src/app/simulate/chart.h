#pragma once
// A chart as data: a title and panels side by side (so configurations can be compared at a
// glance), each panel with its axes, labels and series. chart_painter draws it.

#include <optional>
#include <string>
#include <vector>

namespace facet::app {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};

struct ChartSeries {
    enum class Style {
        Line,   // points joined in order
        Steps,  // a value held until the next point (levels, chapter limits)
        Band,   // the area between y and y2, lightly filled (a spread)
        Bars,   // one bar per category at x = 0, 1, 2, ...; bar series of a panel stand in groups
    };
    std::string label;  // empty: not in the legend
    Style style = Style::Line;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> y2;  // the band's upper edge
    Rgb color;
    bool dashed = false;
    double width = 1.6;
};

struct ChartPanel {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool logY = false;
    bool integerX = false;  // ticks on whole numbers only (levels)
    // Where the legend sits inside the plot: the corner the lines leave free.
    enum class Corner { TopLeft, BottomRight };
    Corner legend = Corner::TopLeft;
    // For bar panels: the names under the bars, category k at x = k.
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
};

struct Chart {
    std::string title;
    int columns = 1;
    int panelWidth = 640;
    int panelHeight = 420;
    std::vector<ChartPanel> panels;

    static constexpr int kTitleHeight = 40;
    int rows() const {
        return panels.empty() ? 1 : (static_cast<int>(panels.size()) + columns - 1) / columns;
    }
    int width() const { return columns * panelWidth; }
    int height() const { return kTitleHeight + rows() * panelHeight; }
};

}  // namespace facet::app
