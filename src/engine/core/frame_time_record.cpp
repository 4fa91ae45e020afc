/*
 * Keeps a running clock that is the sum of the recorded frame lengths, and a deque of recent
 * frames stamped with their end on it. Record adds at the back and drops old frames from the
 * front; the rate and longest-frame queries walk back from the newest until they leave the window.
 * An open log gets each frame as well.
 */
#include "engine/core/frame_time_record.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace facet::engine {

FrameTimeRecord& FrameTimeRecord::Instance() {
    static FrameTimeRecord record;
    return record;
}

FrameTimeRecord::~FrameTimeRecord() {
    CloseLog();
}

bool FrameTimeRecord::OpenLog(const std::filesystem::path& path, std::string& error) {
    // An earlier log is closed even if the new one then fails to open.
    CloseLog();
    log_ = std::fopen(path.c_str(), "w");
    if (!log_) {
        error = "cannot write the frame log " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    std::fputs("frame\tms\twork_ms\n", log_);
    return true;
}

void FrameTimeRecord::CloseLog() {
    if (log_)
        std::fclose(log_);
    log_ = nullptr;
}

void FrameTimeRecord::Record(double seconds, double workSeconds) {
    ++frames_;
    clock_ += seconds;
    recent_.push_back({clock_, seconds});
    while (!recent_.empty() && recent_.front().end < clock_ - kKeptSeconds)
        recent_.pop_front();
    // Line-buffered by hand: a run killed from outside still leaves every finished frame.
    if (log_) {
        std::fprintf(log_, "%d\t%.3f\t%.3f\n", frames_, seconds * 1000.0, workSeconds * 1000.0);
        std::fflush(log_);
    }
}

// The clock and frame count run on, so log numbering does not restart.
void FrameTimeRecord::Clear() {
    recent_.clear();
}

double FrameTimeRecord::RecentRate(double seconds) const {
    const double from = clock_ - std::min(seconds, kKeptSeconds);
    int count = 0;
    double covered = 0.0;
    for (auto it = recent_.rbegin(); it != recent_.rend() && it->end > from; ++it) {
        ++count;
        covered += it->seconds;
    }
    // Divides by the time the counted frames took, not by the window asked for: three frames of
    // 0.02 s give 3 / 0.06 = 50 even when `seconds` is 1.
    return covered > 0.0 ? static_cast<double>(count) / covered : 0.0;
}

double FrameTimeRecord::LongestRecentMs(double seconds) const {
    const double from = clock_ - std::min(seconds, kKeptSeconds);
    double longest = 0.0;
    for (auto it = recent_.rbegin(); it != recent_.rend() && it->end > from; ++it)
        longest = std::max(longest, it->seconds);
    return longest * 1000.0;
}

}  // namespace facet::engine
