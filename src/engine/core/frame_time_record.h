#pragma once
// Every frame's length on the wall clock and the part of it spent working (update, render and
// present, without the sleep that paces the loop), kept for the last few seconds so
// the frame-rate overlay can show the rate and the longest recent frame, and written one line a
// frame to a log file when asked (`--frame-log FILE`), for the frame-time script to summarise.
// The main loop records a frame as the next one begins, when its whole length is known.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

namespace facet::engine {

class FrameTimeRecord {
  public:
    // Frames older than this are dropped from the recent window.
    static constexpr double kKeptSeconds = 5.0;

    static FrameTimeRecord& Instance();

    FrameTimeRecord() = default;
    ~FrameTimeRecord();
    FrameTimeRecord(const FrameTimeRecord&) = delete;
    FrameTimeRecord& operator=(const FrameTimeRecord&) = delete;

    // Starts writing every frame to `path` (replacing the file). False with `error` set when the
    // file cannot be opened.
    bool OpenLog(const std::filesystem::path& path, std::string& error);
    void CloseLog();
    bool logging() const { return log_ != nullptr; }

    // One finished frame: `seconds` from its start to the next frame's start, `workSeconds` of
    // it spent working.
    void Record(double seconds, double workSeconds);
    // Forgets the recent frames (the log keeps its lines).
    void Clear();

    // Over the frames of the last `seconds` (at most kKeptSeconds): how many there were a
    // second, and the longest one in milliseconds. Zero without frames.
    double RecentRate(double seconds) const;
    double LongestRecentMs(double seconds) const;
    int recordedFrames() const { return frames_; }

  private:
    struct Frame {
        double end;  // seconds since the first frame recorded
        double seconds;
    };
    std::deque<Frame> recent_;
    double clock_ = 0.0;
    int frames_ = 0;
    std::FILE* log_ = nullptr;
};

}  // namespace facet::engine
