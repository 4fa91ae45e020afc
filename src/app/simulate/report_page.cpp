/*
 * Builds the report page as one string, from top to bottom: speed figures, charts, a chapter table
 * for each play set, then a table of the plays. It writes nothing to disk and only links to the
 * charts and tables by relative path, so the page has to be saved in the folder that holds them.
 * Free text passes through Escaped before it enters the HTML, while numbers from several plays go
 * through Hours or Figure, which add the range to the median.
 */
#include "app/simulate/report_page.h"

#include <fmt/format.h>

namespace facet::app {

namespace {

// Works through the input one character at a time, so the ampersand of an entity it has just added
// is not escaped again. Quotes are covered too because chart titles end up inside an alt
// attribute.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The range is left out for a single play, or when it is narrower than 0.005, half of the last
// digit shown. A median of 2.5 between 2.25 and 3 reads 2.50 with (2.25–3.00) in small type behind
// it.
std::string Hours(const Spread& s) {
    if (s.count > 1 && s.max - s.min >= 0.005)
        return fmt::format("{:.2f} <small>({:.2f}–{:.2f})</small>", s.median, s.min, s.max);
    return fmt::format("{:.2f}", s.median);
}

// Like Hours, but the caller picks the number format, which is used three times: for the median
// and for both ends of the range. The second format string is put together while running, which is
// why fmt::runtime is needed. With one decimal, a median of 4 between 3 and 6 reads 4.0 (3.0–6.0).
std::string Figure(const Spread& s, const char* format) {
    std::string text = fmt::format(fmt::runtime(format), s.median);
    if (s.count > 1 && s.max > s.min)
        text += fmt::format(
            fmt::runtime(" <small>(" + std::string(format) + "–" + format + ")</small>"), s.min,
            s.max);
    return text;
}

// Joined to the page with + and kept out of fmt::format, where every CSS brace would have to be
// doubled.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", sans-serif; margin: 2em auto; max-width: 1700px; color: #222; }
h1 { font-size: 1.6em; } h2 { margin-top: 2em; border-bottom: 1px solid #ccc; }
table { border-collapse: collapse; margin: 1em 0; }
td, th { border: 1px solid #ccc; padding: 3px 8px; text-align: right; }
th { background: #f3f3f3; } td.name { text-align: left; }
figure { margin: 1.5em 0; } figure img { max-width: 100%; border: 1px solid #ddd; }
small { color: #777; }
)";

}  // namespace

std::string ReportPage(const ReportFigures& f, const std::vector<ReportPlay>& plays,
                       const std::vector<PlaySetSummary>& sets,
                       const std::vector<NamedChart>& charts) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<title>Facet economy simulation</title>\n<style>" + std::string(kStyle) +
            "</style>\n</head>\n<body>\n";
    html += "<h1>Facet economy simulation</h1>\n";
    html += fmt::format("<p><code>{}</code></p>\n", Escaped(f.command));
    // The first speed counts plays running side by side, the second does not: 40000 simulated
    // seconds in 10 wall seconds, by plays that took 40 seconds added up, give 4000 in all and
    // 1000 per play. Zero stands in when no time was measured.
    const double speed = f.wallSeconds > 0.0 ? f.simulatedSeconds / f.wallSeconds : 0.0;
    const double perPlay = f.playWallSeconds > 0.0 ? f.simulatedSeconds / f.playWallSeconds : 0.0;
    html += fmt::format(
        "<p>{} plays of up to {} pictures, {} at a time: {:.1f} simulated hours in {:.0f} wall "
        "seconds, <b>{:.0f} simulated seconds per wall second</b> in all ({:.0f} per play "
        "process).</p>\n",
        plays.size(), f.levels, f.jobs, f.simulatedSeconds / 3600.0, f.wallSeconds, speed, perPlay);

    html += "<h2>Charts</h2>\n";
    for (const NamedChart& c : charts) {
        // The name serves as the anchor and as the stem of both image files, so it must agree with
        // the path RunSimulation hands to WriteChart.
        html += fmt::format(
            "<figure id=\"{0}\"><img src=\"charts/{0}.svg\" width=\"{1}\" height=\"{2}\" "
            "alt=\"{3}\"><figcaption>{4} <a href=\"charts/{0}.png\">PNG</a></figcaption>"
            "</figure>\n",
            c.name, c.chart.width(), c.chart.height(), Escaped(c.chart.title), Escaped(c.caption));
    }

    html += "<h2>Chapters</h2>\n";
    html +=
        "<p>Hours a chapter takes (from the sale before its first picture to the sale of its "
        "last), play time at its end, minutes of drawing with nothing affordable and videos "
        "watched: medians, with the smallest and largest across plays in brackets.</p>\n";
    for (const PlaySetSummary& s : sets) {
        html +=
            fmt::format("<h3>{}, rewards {}</h3>\n", Escaped(s.config), s.rewards ? "on" : "off");
        html +=
            "<table><tr><th>chapter</th><th>pictures</th><th>hours</th><th>hours at its "
            "end</th><th>waiting minutes</th><th>videos</th><th>drawing seconds per "
            "picture</th></tr>\n";
        for (const ChapterSummary& c : s.chapters)
            html += fmt::format(
                "<tr><td>{}</td><td>{}{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}"
                "</td></tr>\n",
                c.chapter, c.pictures, c.complete ? "" : " (not finished)", Hours(c.hours),
                Hours(c.endHours), Figure(c.waitingMinutes, "{:.1f}"),
                Figure(c.rewardsTaken, "{:.0f}"), Figure(c.drawingSeconds, "{:.0f}"));
        html += "</table>\n";
    }

    html +=
        "<h2>Plays</h2>\n<table><tr><th>set</th><th>seed</th><th>pictures</th><th>simulated "
        "hours</th><th>wall seconds</th><th>simulated s per wall s</th><th>result</th></tr>\n";
    for (const ReportPlay& p : plays) {
        // The pointer is followed without a test, so each entry needs a job, and the jobs must
        // stay where they are until the page is built.
        const PlayJob& j = *p.job;
        html += fmt::format(
            "<tr><td class=\"name\">{}</td><td>{}</td><td>{}</td><td>{:.2f}</td><td>{:.1f}</td>"
            "<td>{:.0f}</td><td class=\"name\">{}</td></tr>\n",
            Escaped(p.set), p.seed, j.sold, j.playSeconds / 3600.0, j.wallSeconds,
            j.wallSeconds > 0 ? j.playSeconds / j.wallSeconds : 0.0,
            j.ok ? "done" : Escaped(j.failure));
    }
    html +=
        "</table>\n<p>Tables: <a href=\"summary.csv\">summary.csv</a> (per picture), <a "
        "href=\"chapters.csv\">chapters.csv</a>, and each play's run.csv under "
        "plays/.</p>\n</body>\n</html>\n";
    return html;
}

}  // namespace facet::app
