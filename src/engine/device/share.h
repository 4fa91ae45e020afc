#pragma once
// Sending a file to other programs. The desktop has no share sheet: the file's place is printed
// and, when a window is open, put on the clipboard so the player can paste it anywhere.

#include <filesystem>
#include <functional>

namespace facet::engine {

class Share {
  public:
    // False (logged) when the file does not exist.
    static bool ShareFile(const std::filesystem::path& file);

    // Called with every shared file (tests); empty removes it. Returns the previous one.
    using Observer = std::function<void(const std::filesystem::path&)>;
    static Observer SetObserver(Observer observer);
};

}  // namespace facet::engine
