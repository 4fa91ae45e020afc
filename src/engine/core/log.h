#pragma once
// The engine's log, at two levels. Lines go to stderr unless a sink is installed (the tests
// install one to read what was logged). Only the game's own thread logs (download workers hand
// their faults back in their response), so nothing here is locked.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace facet::engine {

class Log {
  public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Installs a sink and returns the previous one; an empty sink means stderr.
    static Sink SetSink(Sink sink);
    // Info lines are dropped unless verbose (errors always pass).
    static void SetVerbose(bool verbose);
    static void Write(Level level, std::string_view line);
};

}  // namespace facet::engine
