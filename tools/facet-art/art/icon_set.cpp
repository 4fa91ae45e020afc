/*
 * Loads an icon set from JSON into two maps, one of drawable icons and one of aliases, and later
 * answers lookups from memory. Load also keeps the file's path, which Svg needs for its error
 * message. Svg follows aliases to a real icon, then wraps the stored body in an SVG root element
 * of the icon's size.
 */
#include "art/icon_set.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace facet::art {

IconSet IconSet::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be opened");
    }
    IconSet set;
    set.file_ = file;
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        // The set's own size is the fallback for icons without one: with a set height of 24, an
        // icon that gives only a width gets height 24.
        const int width = doc.value("width", 16);
        const int height = doc.value("height", 16);
        for (const auto& [name, icon] : doc.at("icons").items()) {
            set.icons_[name] = Icon{icon.at("body").get<std::string>(), icon.value("width", width),
                                    icon.value("height", height)};
        }
        if (doc.contains("aliases")) {
            for (const auto& [name, alias] : doc.at("aliases").items()) {
                set.aliases_[name] = alias.at("parent").get<std::string>();
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, absent keys and wrong value types all end here, so callers see one
        // exception type that names the file.
        throw std::runtime_error(file.string() + ": not an icon set (" + e.what() + ")");
    }
    return set;
}

// An alias counts without being followed, so Svg can still throw for a name accepted here.
bool IconSet::Contains(const std::string& name) const {
    return icons_.contains(name) || aliases_.contains(name);
}

std::string IconSet::Svg(const std::string& name) const {
    std::string resolved = name;
    // Real icons win over aliases of the same name, and the limit of eight hops ends a chain that
    // loops back on itself.
    for (int hops = 0; hops < 8 && !icons_.contains(resolved); ++hops) {
        auto it = aliases_.find(resolved);
        if (it == aliases_.end()) {
            break;
        }
        resolved = it->second;
    }
    auto it = icons_.find(resolved);
    if (it == icons_.end()) {
        throw std::runtime_error(file_.string() + ": no icon named \"" + name + "\"");
    }
    const Icon& icon = it->second;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(icon.width) +
           "\" height=\"" + std::to_string(icon.height) + "\" viewBox=\"0 0 " +
           std::to_string(icon.width) + " " + std::to_string(icon.height) + "\">" + icon.body +
           "</svg>";
}

}  // namespace facet::art
