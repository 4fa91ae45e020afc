#pragma once
// Sending a file to other programs. The desktop has no share sheet: the file's place is printed
// and, when a window is open, put on the clipboard so the player can paste it anywhere. The
// browser hands it to its share sheet or downloads it.

#include <filesystem>
#include <functional>

namespace facet::engine {

class Share {
  public:
    // False (logged) when the file does not exist.
    static bool ShareFile(const std::filesystem::path& file);
    // Whether the platform itself shows the player where a shared file went (the browser's
    // share sheet or download); otherwise the game says it.
    static bool ShowsWhereItWent();

    // Called with every shared file (tests); empty removes it. Returns the previous one.
    using Observer = std::function<void(const std::filesystem::path&)>;
    static Observer SetObserver(Observer observer);
};

}  // namespace facet::engine
