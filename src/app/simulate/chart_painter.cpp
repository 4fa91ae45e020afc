/*
 * Turns a chart into two files by running the same drawing code on two cairo surfaces, the SVG
 * first and then the PNG. WriteChart makes the surfaces, PaintOn puts a context and a Painter on
 * them, and Check turns a cairo status into an exception. For a panel the painter first settles
 * the axis ranges and then builds two mappings from data to page, which the grid, the ticks and
 * the series share. The cairo context is common state: font, colour, line width and path carry
 * over from one helper to the next, so a helper sets what it depends on before drawing.
 */
#include "app/simulate/chart_painter.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace facet::app {

namespace {

// Margins between a panel's edge and its plot, holding the title, the tick labels and the axis
// labels. A panel of 640 by 420 leaves a plot of 548 by 336.
constexpr double kLeft = 74.0;
constexpr double kRight = 18.0;
constexpr double kTop = 34.0;
constexpr double kBottom = 50.0;
constexpr const char* kFont = "DejaVu Sans";

// The two ends of an axis, in the units in which it is linear: on a log axis these are exponents,
// so lo = 2 stands for 100.
struct Range {
    double lo = 0.0;
    double hi = 1.0;
};

// 1, 2 or 5 times a power of ten, near `rough`.
double NiceStep(double rough) {
    // `rough` must be above zero, or the logarithm has no finite value; the range functions widen
    // equal ends for this reason. For 0.37 the power is 0.1 and f is 3.7, which gives a step of
    // 0.5.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double f = rough / power;
    return (f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0) * power;
}

// Shortens a number for a tick label: 2500000 becomes "2.5M". The unit is chosen by size without
// the sign, so -2500 becomes "-2.5K".
std::string Compact(double v) {
    const double a = std::fabs(v);
    struct Unit {
        double size;
        const char* name;
    };
    // Largest first, because the loop takes the first unit that fits.
    static constexpr Unit kUnits[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    if (a >= 1e15)
        return fmt::format("{:.0e}", v);
    for (const Unit& u : kUnits)
        if (a >= u.size)
            return fmt::format("{:g}{}", v / u.size, u.name);
    return fmt::format("{:g}", v);
}

bool Finite(double v) {
    return std::isfinite(v);
}

// Draws one chart through a context it only borrows; context and chart must both outlive it.
class Painter {
  public:
    Painter(cairo_t* cr, const Chart& chart) : cr_(cr), chart_(chart) {}

    void Paint() {
        // An image surface starts out transparent, so the white ground has to be painted.
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        Text(chart_.title, chart_.width() / 2.0, 26.0, 17.0, true, 0.5);
        for (std::size_t i = 0; i < chart_.panels.size(); ++i) {
            // Panels fill row by row: with two columns, panel 3 lands in column 1 of row 1.
            // `columns` must be at least 1, as it is a divisor here.
            const int col = static_cast<int>(i) % chart_.columns;
            const int row = static_cast<int>(i) / chart_.columns;
            PaintPanel(chart_.panels[i], col * chart_.panelWidth,
                       Chart::kTitleHeight + row * chart_.panelHeight);
        }
    }

  private:
    // Text at (x, y) baseline; `align` 0 = left, 0.5 = centred, 1 = right.
    void Text(const std::string& text, double x, double y, double size, bool bold = false,
              double align = 0.0) {
        cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        // Moves the start back by a share of the text's advance: a centred text 60 wide starts 30
        // to the left of x.
        cairo_move_to(cr_, x - e.x_advance * align, y);
        cairo_show_text(cr_, text.c_str());
    }

    // Measures in the normal weight, the one category names and legend labels are painted in; a
    // bold text would come out wider than this says.
    double TextWidth(const std::string& text, double size) {
        cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        return e.x_advance;
    }

    static bool IsBars(const ChartPanel& p) {
        return std::any_of(p.series.begin(), p.series.end(), [](const ChartSeries& s) {
            return s.style == ChartSeries::Style::Bars;
        });
    }

    static Range XRange(const ChartPanel& p) {
        // Category k is centred on x = k, so half a unit is added at both ends: four categories
        // span -0.5 to 3.5. With no categories the range is still one unit wide.
        if (IsBars(p))
            return {-0.5, std::max<double>(static_cast<double>(p.categories.size()), 1.0) - 0.5};
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const ChartSeries& s : p.series)
            for (double x : s.x)
                if (Finite(x)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        // True when no finite x was found, since lo is then still plus infinity and hi minus
        // infinity.
        if (!(lo <= hi))
            return {0.0, 1.0};
        // A single x would make the mapping divide by zero; a lone 5 gets the range 4.5 to 5.5.
        if (hi - lo < 1e-9)
            return {lo - 0.5, hi + 0.5};
        return {lo, hi};
    }

    static Range YRange(const ChartPanel& p) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        const auto take = [&](double y) {
            // Zero and negative values have no place on a log axis. The drawing code skips the
            // same values, so the range covers only what can be drawn.
            if (!Finite(y) || (p.logY && y <= 0.0))
                return;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        };
        for (const ChartSeries& s : p.series) {
            for (double y : s.y)
                take(y);
            for (double y : s.y2)
                take(y);
        }
        if (!(lo <= hi))
            return p.logY ? Range{0.0, 1.0} : Range{0.0, 1.0};
        if (p.logY) {
            // Rounded out to whole powers of ten: data from 30 to 4500 gives 1 to 4, an axis from
            // 10 to 10000.
            Range r{std::floor(std::log10(lo)), std::ceil(std::log10(hi))};
            // Happens when the data sits on one exact power: 100 alone gives 2 and 2, widened to 2
            // and 3.
            if (r.hi <= r.lo)
                r.hi = r.lo + 1.0;
            return r;  // in powers of ten
        }
        // A linear axis never starts above zero, so bars of positive values show their full
        // height.
        lo = std::min(lo, 0.0);
        if (hi <= lo)
            hi = lo + 1.0;
        // Both ends are rounded outwards to a multiple of the step. For 0 to 47 the rough step is
        // 7.8, the step 10 and the top 50.
        const double step = NiceStep((hi - lo) / 6.0);
        return {std::floor(lo / step) * step, std::ceil(hi / step) * step};
    }

    // (ox, oy) is the panel's top left corner on the page, while (px, py) and w by h describe the
    // plot inside the margins.
    void PaintPanel(const ChartPanel& p, double ox, double oy) {
        const double w = chart_.panelWidth - kLeft - kRight;
        const double h = chart_.panelHeight - kTop - kBottom;
        const double px = ox + kLeft;
        const double py = oy + kTop;
        const Range xr = XRange(p);
        const Range yr = YRange(p);
        const auto X = [&](double x) { return px + (x - xr.lo) / (xr.hi - xr.lo) * w; };
        // Flipped, because cairo's y grows downwards: the range's low end lies at py + h. On a log
        // axis the logarithm is taken here, so callers pass plain values, which must be above
        // zero.
        const auto Y = [&](double y) {
            const double v = p.logY ? std::log10(y) : y;
            return py + h - (v - yr.lo) / (yr.hi - yr.lo) * h;
        };

        Text(p.title, ox + chart_.panelWidth / 2.0, oy + 20.0, 13.0, true, 0.5);

        // Grid and ticks.
        cairo_set_line_width(cr_, 1.0);
        if (p.logY) {
            for (double k = yr.lo; k <= yr.hi + 1e-9; k += 1.0) {
                // k is an exponent, and Y takes the logarithm itself, so the tick is turned back
                // into a plain value first.
                const double y = Y(std::pow(10.0, k));
                GridLine(px, y, px + w, y);
                Text(Compact(std::pow(10.0, k)), px - 6.0, y + 4.0, 11.0, false, 1.0);
            }
        } else {
            const double step = NiceStep((yr.hi - yr.lo) / 6.0);
            // The small allowance keeps the last tick when repeated adding has drifted just past
            // the end.
            for (double v = yr.lo; v <= yr.hi + step * 1e-6; v += step) {
                const double y = Y(v);
                GridLine(px, y, px + w, y);
                // The same drift can leave a tiny remainder where zero belongs, which would be
                // labelled with a long exponent.
                Text(Compact(std::fabs(v) < step * 1e-6 ? 0.0 : v), px - 6.0, y + 4.0, 11.0, false,
                     1.0);
            }
        }
        if (IsBars(p)) {
            // Every category's name when they fit, else every few.
            double widest = 1.0;
            for (const std::string& c : p.categories)
                widest = std::max(widest, TextWidth(c, 11.0));
            // The room one category has. With 20 categories on 548 a slot is 27.4; if the widest
            // name takes 60, 66 / 27.4 rounds up to 3, and every third name is written.
            const double slot = w / std::max<double>(1.0, static_cast<double>(p.categories.size()));
            const std::size_t every =
                std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((widest + 6) / slot)));
            for (std::size_t k = 0; k < p.categories.size(); k += every)
                Text(p.categories[k], X(static_cast<double>(k)), py + h + 16.0, 11.0, false, 0.5);
        } else {
            double step = NiceStep((xr.hi - xr.lo) / 7.0);
            // Steps of 1 and more are whole numbers already, so a floor of 1 is enough. Levels 1
            // to 4 would give 0.5, which is raised to 1.
            if (p.integerX)
                step = std::max(step, 1.0);
            // Starts at the first multiple of the step inside the range: from 3 with a step of 5
            // the first tick is 5.
            for (double v = std::ceil(xr.lo / step) * step; v <= xr.hi + step * 1e-6; v += step) {
                const double x = X(v);
                GridLine(x, py, x, py + h);
                Text(Compact(std::fabs(v) < step * 1e-6 ? 0.0 : v), x, py + h + 16.0, 11.0, false,
                     0.5);
            }
        }
        // Axes.
        cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
        cairo_set_line_width(cr_, 1.2);
        cairo_move_to(cr_, px, py);
        cairo_line_to(cr_, px, py + h);
        cairo_line_to(cr_, px + w, py + h);
        cairo_stroke(cr_);
        Text(p.xLabel, px + w / 2.0, oy + chart_.panelHeight - 12.0, 12.0, false, 0.5);
        // The y label is drawn at a moved origin turned a quarter anticlockwise, so that it reads
        // upwards. Save and restore keep the turn away from what follows.
        cairo_save(cr_);
        cairo_move_to(cr_, 0, 0);
        cairo_translate(cr_, ox + 16.0, py + h / 2.0);
        cairo_rotate(cr_, -M_PI / 2.0);
        Text(p.yLabel, 0.0, 0.0, 12.0, false, 0.5);
        cairo_restore(cr_);

        // Series, clipped to the plot.
        cairo_save(cr_);
        cairo_rectangle(cr_, px, py, w, h);
        // cairo can only narrow a clip, so without the restore after the loop the following panels
        // would be cut away.
        cairo_clip(cr_);
        const int bars = static_cast<int>(std::count_if(
            p.series.begin(), p.series.end(),
            [](const ChartSeries& s) { return s.style == ChartSeries::Style::Bars; }));
        int bar = 0;
        // Series are painted in list order, so a band meant to lie under a line must come before
        // it.
        for (const ChartSeries& s : p.series) {
            switch (s.style) {
                case ChartSeries::Style::Band:
                    Band(s, X, Y, p.logY);
                    break;
                case ChartSeries::Style::Bars: {
                    const double groupWidth = 0.8;
                    // The bar series share 0.8 of a category, which leaves a gap of 0.2 between
                    // groups. With two series a bar is 0.4 wide: at category 3 the first runs from
                    // 2.6 to 3.0 and the second from 3.0 to 3.4.
                    const double each = groupWidth / bars;
                    for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
                        if (!Finite(s.y[i]) || (p.logY && s.y[i] <= 0.0))
                            continue;
                        const double left = s.x[i] - groupWidth / 2.0 + each * bar;
                        // A log axis has no zero, so bars stand on the foot of the plot instead.
                        const double base = p.logY ? Y(std::pow(10.0, yr.lo)) : Y(0.0);
                        cairo_rectangle(cr_, X(left), Y(s.y[i]), X(left + each) - X(left),
                                        base - Y(s.y[i]));
                        cairo_set_source_rgb(cr_, s.color.r, s.color.g, s.color.b);
                        cairo_fill(cr_);
                    }
                    // Counts bar series only, so a line listed between them leaves no hole in the
                    // group.
                    ++bar;
                    break;
                }
                case ChartSeries::Style::Line:
                case ChartSeries::Style::Steps:
                    Path(s, X, Y, p.logY);
                    break;
            }
        }
        cairo_restore(cr_);
        Legend(p, px, py, w, h);
    }

    void GridLine(double x0, double y0, double x1, double y1) {
        cairo_set_source_rgb(cr_, 0.88, 0.88, 0.88);
        cairo_set_line_width(cr_, 1.0);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
    }

    // Builds one path in pieces: a point that cannot be placed ends the piece, and the next good
    // one starts afresh instead of bridging the gap. A good point between two bad ones therefore
    // leaves no mark. Values beyond the shorter of x and y are ignored.
    template <typename FX, typename FY>
    void Path(const ChartSeries& s, FX X, FY Y, bool logY) {
        bool drawing = false;
        double lastY = 0.0;
        for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            if (!Finite(s.x[i]) || !Finite(s.y[i]) || (logY && s.y[i] <= 0.0)) {
                drawing = false;
                continue;
            }
            const double x = X(s.x[i]);
            const double y = Y(s.y[i]);
            if (!drawing) {
                cairo_move_to(cr_, x, y);
            } else {
                // Goes across at the old height before going up or down: from (1, 2) to (3, 5) the
                // line passes through (3, 2).
                if (s.style == ChartSeries::Style::Steps)
                    cairo_line_to(cr_, x, lastY);
                cairo_line_to(cr_, x, y);
            }
            drawing = true;
            lastY = y;
        }
        Stroke(s);
    }

    // Strokes the current path in the series' look. The legend uses it too, so its sample matches
    // the line, dashes included.
    void Stroke(const ChartSeries& s) {
        cairo_set_source_rgb(cr_, s.color.r, s.color.g, s.color.b);
        cairo_set_line_width(cr_, s.width);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        const double dash[] = {6.0, 4.0};
        cairo_set_dash(cr_, dash, s.dashed ? 2 : 0, 0.0);
        cairo_stroke(cr_);
        // Dashes are turned off again because grid lines, axes and the legend's frame do not set
        // them.
        cairo_set_dash(cr_, dash, 0, 0.0);
    }

    // Runs forward along y and back along y2 to close one filled outline. Unlike Path it bridges
    // unusable points, joining their neighbours directly.
    template <typename FX, typename FY>
    void Band(const ChartSeries& s, FX X, FY Y, bool logY) {
        std::vector<std::size_t> points;
        for (std::size_t i = 0; i < s.x.size() && i < s.y.size() && i < s.y2.size(); ++i)
            if (Finite(s.x[i]) && Finite(s.y[i]) && Finite(s.y2[i]) &&
                (!logY || (s.y[i] > 0.0 && s.y2[i] > 0.0)))
                points.push_back(i);
        if (points.size() < 2)
            return;
        cairo_move_to(cr_, X(s.x[points[0]]), Y(s.y[points[0]]));
        for (std::size_t i : points)
            cairo_line_to(cr_, X(s.x[i]), Y(s.y[i]));
        // The index is unsigned; testing before the decrement takes effect lets the loop reach 0
        // and stop without wrapping round.
        for (std::size_t k = points.size(); k-- > 0;)
            cairo_line_to(cr_, X(s.x[points[k]]), Y(s.y2[points[k]]));
        cairo_close_path(cr_);
        cairo_set_source_rgba(cr_, s.color.r, s.color.g, s.color.b, 0.18);
        cairo_fill(cr_);
    }

    void Legend(const ChartPanel& p, double px, double py, double w, double h) {
        std::vector<const ChartSeries*> shown;
        for (const ChartSeries& s : p.series)
            if (!s.label.empty())
                shown.push_back(&s);
        if (shown.empty())
            return;
        double widest = 0.0;
        for (const ChartSeries* s : shown)
            widest = std::max(widest, TextWidth(s->label, 11.0));
        const double lineHeight = 16.0;
        // The sample takes 8 to 30 and the text starts at 36, so 44 leaves 8 free on the right.
        const double boxWidth = widest + 44.0;
        const double boxHeight = lineHeight * static_cast<double>(shown.size()) + 8.0;
        const bool topLeft = p.legend == ChartPanel::Corner::TopLeft;
        const double x = topLeft ? px + 8.0 : px + w - 8.0 - boxWidth;
        const double y = topLeft ? py + 8.0 : py + h - 8.0 - boxHeight;
        cairo_rectangle(cr_, x, y, boxWidth, boxHeight);
        cairo_set_source_rgba(cr_, 1, 1, 1, 0.85);
        // Keeps the rectangle as the current path, for the frame stroked below.
        cairo_fill_preserve(cr_);
        cairo_set_source_rgb(cr_, 0.75, 0.75, 0.75);
        cairo_set_line_width(cr_, 1.0);
        cairo_stroke(cr_);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ChartSeries& s = *shown[i];
            const double ly = y + 4.0 + lineHeight * static_cast<double>(i) + lineHeight / 2.0;
            if (s.style == ChartSeries::Style::Bars || s.style == ChartSeries::Style::Band) {
                cairo_rectangle(cr_, x + 8.0, ly - 5.0, 22.0, 10.0);
                cairo_set_source_rgba(cr_, s.color.r, s.color.g, s.color.b,
                                      s.style == ChartSeries::Style::Band ? 0.3 : 1.0);
                cairo_fill(cr_);
            } else {
                cairo_move_to(cr_, x + 8.0, ly);
                cairo_line_to(cr_, x + 30.0, ly);
                Stroke(s);
            }
            Text(s.label, x + 36.0, ly + 4.0, 11.0);
        }
    }

    cairo_t* cr_;
    const Chart& chart_;
};

void Check(cairo_status_t status, const std::filesystem::path& file) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status)));
}

void PaintOn(cairo_surface_t* surface, const Chart& chart, const std::filesystem::path& file) {
    cairo_t* cr = cairo_create(surface);
    Painter(cr, chart).Paint();
    // A cairo context keeps its first error and ignores later drawing, so one look at the end
    // covers the whole chart. It is read before the context goes and checked after, so the context
    // is released on failure too.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    Check(status, file);
}

}  // namespace

void WriteChart(const Chart& chart, const std::filesystem::path& stem) {
    const std::filesystem::path svg = stem.string() + ".svg";
    const std::filesystem::path png = stem.string() + ".png";
    {
        cairo_surface_t* surface =
            cairo_svg_surface_create(svg.c_str(), chart.width(), chart.height());
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
        PaintOn(surface, chart, svg);
        // Finishing writes out what remains of the SVG, so a failed write may show in the status
        // only after this.
        cairo_surface_finish(surface);
        const cairo_status_t status = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        Check(status, svg);
    }
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, chart.width(), chart.height());
    PaintOn(image, chart, png);
    // The result is kept until the clean-up is done, because Check may throw.
    const cairo_status_t status = cairo_surface_write_to_png(image, png.c_str());
    cairo_surface_destroy(image);
    // cairo and fontconfig keep the fonts they found for the life of the process; a chart is
    // written once in a long while, so they are let go with it (and the leak checker stays quiet).
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, as cairo's cached fonts rest on fontconfig's data. Both calls
    // expect that no cairo object is alive anywhere in the process.
    FcFini();
    Check(status, png);
}

}  // namespace facet::app
