#pragma once
// Reading a whole file that came from outside without trusting it: the name is opened without
// blocking (a named pipe or a device at the name would otherwise stall the caller for good),
// anything but a regular file is refused, and no more than a given number of bytes is read even
// when the file grows while it is read.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace facet::engine {

class BoundedFile {
  public:
    enum class Links {
        Follow,  // a symbolic link at the name is read through
        Refuse,  // a symbolic link at the name is refused like any other non-regular file
    };

    // The file's bytes; throws std::runtime_error with one line naming the file and the reason.
    static std::vector<uint8_t> Read(const std::filesystem::path& path, uintmax_t maxBytes,
                                     Links links = Links::Follow);
};

}  // namespace facet::engine
