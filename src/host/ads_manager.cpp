/*
 * Holds the one AdsManager and reads its nine advert and bonus settings from the third line of a
 * text. Init loads the file and InitFromText does the parsing: it clears the settings, cuts out
 * the line, checks the comma-separated fields in turn and assigns only after the last has passed.
 * A failure is logged, returns false and leaves the settings at zero and off.
 */
#include "host/ads_manager.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace facet {

namespace {

std::unique_ptr<AdsManager>& instance() {
    static std::unique_ptr<AdsManager> manager;
    return manager;
}

// Used in the error messages; the order must match the fields of the line and the assignments at
// the end of InitFromText.
constexpr std::array<const char*, 9> kFieldNames = {
    "config_interstitials_on",  "config_interstitial_first", "config_interstitial_interval",
    "config_interstitial_time", "config_no_ads_tutorial",    "config_bonus_interval",
    "config_bonus_probability", "config_bonus_first_level",  "config_free_bonus_count"};

// A decimal 32-bit integer with blanks around it and an optional sign.
std::optional<int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12x" gives 12 with end before the x,
    // and comparing end rejects it. A number beyond 32 bits sets error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Line `index` (0-based) of the text; a carriage return before a line feed belongs to the break.
std::optional<std::string_view> LineAt(std::string_view text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const auto feed = text.find('\n', start);
        if (feed == std::string_view::npos)
            return std::nullopt;
        start = feed + 1;
    }
    // A line feed that ends the text starts no further line, so two lines that both end in a feed
    // have no line at index 2. An empty line between two feeds is still returned, as empty.
    if (start >= text.size())
        return std::nullopt;
    std::string_view line = text.substr(start);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace

AdsManager& AdsManager::Instance() {
    auto& manager = instance();
    if (!manager)
        manager = std::make_unique<AdsManager>();
    return *manager;
}

void AdsManager::ResetInstance() {
    // The next Instance() builds a new object, so references taken before this must not be used
    // after it.
    instance().reset();
}

bool AdsManager::Init() {
    const auto text = engine::Resources::LoadText(kConfigPath);
    if (!text) {
        ClearSettings();
        engine::Log::Error(
            "{}: the file is missing from the game's resources; ads and bonuses "
            "stay off",
            kConfigPath);
        return false;
    }
    return InitFromText(*text);
}

bool AdsManager::InitFromText(std::string_view text, std::string_view fileName) {
    ClearSettings();
    const auto line = LineAt(text, 2);
    if (!line) {
        engine::Log::Error("{}, line 3: the line of settings is missing; ads and bonuses stay off",
                           fileName);
        return false;
    }
    // Parsed completely before anything is kept, so a fault leaves no half-read settings.
    std::array<int32_t, 9> values{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // start passes the end only when the previous field had no comma after it. For the line
        // "1," it equals the size, 2, so the empty second field is reported as not a number rather
        // than as missing.
        if (start > line->size()) {
            engine::Log::Error(
                "{}, line 3, field {} ({}): missing; the line needs nine comma-separated whole "
                "numbers; ads and bonuses stay off",
                fileName, i + 1, kFieldNames[i]);
            return false;
        }
        const auto comma = line->find(',', start);
        const std::string_view piece = line->substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const auto value = ParseInt(piece);
        if (!value) {
            engine::Log::Error(
                "{}, line 3, field {} ({}): \"{}\" is not a whole number; ads and bonuses stay off",
                fileName, i + 1, kFieldNames[i], piece);
            return false;
        }
        values[i] = *value;
        start = comma == std::string_view::npos ? line->size() + 1 : comma + 1;
    }
    // Zero and negative numbers switch interstitials off; the other fields are kept as read, with
    // no range check.
    config_interstitials_on = values[0] > 0;
    config_interstitial_first = values[1];
    config_interstitial_interval = values[2];
    config_interstitial_time = values[3];
    config_no_ads_tutorial = values[4];
    config_bonus_interval = values[5];
    config_bonus_probability = values[6];
    config_bonus_first_level = values[7];
    config_free_bonus_count = values[8];
    return true;
}

void AdsManager::ClearSettings() {
    config_interstitials_on = false;
    config_interstitial_first = 0;
    config_interstitial_interval = 0;
    config_interstitial_time = 0;
    config_no_ads_tutorial = 0;
    config_bonus_interval = 0;
    config_bonus_probability = 0;
    config_bonus_first_level = 0;
    config_free_bonus_count = 0;
}

}  // namespace facet
