/*
 * Turns the state of all plays into one line of progress and decides when it is worth printing.
 * Show can be called as often as the pool likes: it drops calls that come too soon, unless another
 * play has ended since the last line. Finish skips that limit, so the bar ends on the final
 * figures.
 */
#include "app/simulate/progress_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace facet::app {

namespace {

constexpr double kBarEverySeconds = 0.2;
constexpr double kLineEverySeconds = 15.0;
constexpr int kBarWidth = 30;

// Rounds to the nearest second and leaves the hours out below one hour: 59.6 gives 1:00 and 3725
// gives 1:02:05.
std::string Clock(double seconds) {
    const auto s = static_cast<long long>(seconds + 0.5);
    if (s >= 3600)
        return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

// The total is held to at least 1 because Line divides by it.
ProgressDisplay::ProgressDisplay(std::FILE* out, bool terminal, int totalPictures)
    : out_(out),
      terminal_(terminal),
      total_(std::max(totalPictures, 1)),
      start_(std::chrono::steady_clock::now()),
      lastShown_(start_) {}

double ProgressDisplay::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProgressDisplay::Line(const std::vector<PlayJob>& plays) const {
    int done = 0;
    int finished = 0;
    double simulated = 0.0;
    for (const PlayJob& p : plays) {
        done += p.sold;
        finished += p.finished ? 1 : 0;
        simulated += p.playSeconds;
    }
    const double wall = wallSeconds();
    // Assumes the remaining pictures take as long as the average so far: 30 of 120 after 60
    // seconds leaves 60 * 90 / 30 = 180, shown as 3:00. Before the first sale there is no rate to
    // go by, hence the question mark.
    const std::string left =
        done > 0 && done < total_ ? Clock(wall * (total_ - done) / done) : std::string("?");
    std::string line =
        fmt::format("{}/{} pictures, {}/{} plays done, {:.1f} simulated hours, {} wall, {} left",
                    done, total_, finished, plays.size(), simulated / 3600.0, Clock(wall),
                    done >= total_ ? std::string("0:00") : left);
    if (!terminal_)
        return line;
    // Whole-number division rounds down, so 100 of 309 fills 9 of 30 cells. The cap keeps the
    // count of dots below from going negative.
    const int filled = std::min(kBarWidth, done * kBarWidth / total_);
    return fmt::format("[{}{}] {}", std::string(static_cast<std::size_t>(filled), '#'),
                       std::string(static_cast<std::size_t>(kBarWidth - filled), '.'), line);
}

void ProgressDisplay::Show(const std::vector<PlayJob>& plays) {
    const auto now = std::chrono::steady_clock::now();
    const double since = std::chrono::duration<double>(now - lastShown_).count();
    const int finished = static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [](const PlayJob& p) { return p.finished; }));
    if (terminal_) {
        if (since < kBarEverySeconds && finished == finishedShown_)
            return;
        // Back to the line's start and clear it: the bar is redrawn in place.
        fmt::print(out_, "\r\033[K{}", Line(plays));
    } else {
        if (since < kLineEverySeconds && finished == finishedShown_)
            return;
        fmt::print(out_, "{}\n", Line(plays));
    }
    std::fflush(out_);
    lastShown_ = now;
    finishedShown_ = finished;
}

void ProgressDisplay::Finish(const std::vector<PlayJob>& plays) {
    if (terminal_)
        fmt::print(out_, "\r\033[K{}\n", Line(plays));
    std::fflush(out_);
}

}  // namespace facet::app
