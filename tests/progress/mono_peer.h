#pragma once
// The runtime's binary formatter as a test peer: it writes a record we describe, and reads a file
// and describes what it found, in a small line-based text form (strings as hex of UTF-8).

#include <filesystem>
#include <optional>
#include <string>

#include "progress/analytics_progress.h"
#include "progress/user_progress.h"

namespace facet::test {

class MonoPeer {
  public:
    // Empty when mono or the peer program is missing (the reason for a skip).
    static std::string MissingReason();

    static std::string Describe(const UserProgress& record);
    static std::string Describe(const AnalyticsProgress& record);

    // Writes the described record to `out`; the peer's error line when it failed.
    static std::optional<std::string> Write(const std::string& description,
                                            const std::filesystem::path& out);
    // The peer's description of the file, or "error: <its message>".
    static std::string Read(const std::filesystem::path& file);
};

}  // namespace facet::test
