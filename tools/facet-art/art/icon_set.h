#pragma once
// An icon set stored as one JSON document ({"icons": {name: {"body": ...}}, "aliases": ...,
// "width", "height"}), each icon handed out as a whole SVG document.

#include <filesystem>
#include <map>
#include <string>

namespace facet::art {

class IconSet {
  public:
    // Throws std::runtime_error naming the file when it cannot be read.
    static IconSet Load(const std::filesystem::path& file);

    bool Contains(const std::string& name) const;
    // The icon as an SVG document; throws std::runtime_error for an unknown name.
    std::string Svg(const std::string& name) const;
    size_t size() const { return icons_.size(); }

  private:
    struct Icon {
        std::string body;
        int width = 0, height = 0;
    };
    std::map<std::string, Icon> icons_;
    std::map<std::string, std::string> aliases_;
    std::filesystem::path file_;
};

}  // namespace facet::art
