/*
 * Sends each line either to the installed sink or to stderr, with the sink and verbosity held in
 * one static state.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace facet::engine {

namespace {

struct LogState {
    Log::Sink sink;
    bool verbose = false;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(state().sink, std::move(sink));
}

void Log::SetVerbose(bool verbose) {
    state().verbose = verbose;
}

void Log::Write(Level level, std::string_view line) {
    LogState& s = state();
    // Checked before verbosity, so a sink also receives info lines that stderr would drop.
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    if (level == Level::Info && !s.verbose)
        return;
    // A string_view need not end in a zero byte, so its length is passed.
    std::fprintf(stderr, "%s %.*s\n",
                 level == Level::Error ? "error:" : "info:", static_cast<int>(line.size()),
                 line.data());
}

}  // namespace facet::engine
