#pragma once
// Collects every line the engine logs while it lives, for tests that check what was reported.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace facet::test {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::Log::Level level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // True when some line contains `fragment`.
    bool Contains(const std::string& fragment) const;
    bool ContainsError(const std::string& fragment) const;

  private:
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

}  // namespace facet::test
