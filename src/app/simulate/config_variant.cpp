/*
 * Prepares a designer's configuration files for a simulation and checks that the game can read
 * them. BuildConfigVariant lays out a complete resource folder, the shipped files with the
 * designer's in place of their namesakes. CheckConfigVariant then runs the game's own readers on
 * that folder, so the build has to come first. An unusable folder is reported by an exception, a
 * fault the readers find by the returned text.
 */
#include "app/simulate/config_variant.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "app/headless/headless_game.h"
#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/config_error.h"
#include "catalogue/decorators.h"
#include "engine/core/log.h"
#include "host/ads_manager.h"

namespace facet::app {

namespace fs = std::filesystem;

const char* const kConfigFiles[4] = {"chapters.config", "pens.config", "pigment.config",
                                     "ads.config"};

namespace {

bool IsConfigFile(const std::string& name) {
    return std::find_if(std::begin(kConfigFiles), std::end(kConfigFiles),
                        [&](const char* known) { return name == known; }) != std::end(kConfigFiles);
}

// A hard link can fail, for instance across file systems, and then a copy is made. A linked file
// shares its content with the shipped one, so nothing may write into it in place.
void LinkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec)
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// "Configs/pens.config, line 3, ..." names the file as the game loads it; the designer wants
// to see the file they wrote.
std::string InTheirFile(std::string message, const ConfigVariant& variant) {
    for (const std::string& name : variant.replaced) {
        const std::string packaged = "Configs/" + name;
        if (message.starts_with(packaged))
            return (variant.source / name).string() + message.substr(packaged.size());
    }
    return message;
}

}  // namespace

ConfigVariant BuildConfigVariant(const fs::path& shipped, const fs::path& folder, std::string label,
                                 const fs::path& into) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw std::runtime_error(fmt::format("--configs {}: no such folder", folder.string()));
    // The folder may hold the files directly or in a Configs folder of its own.
    const fs::path configs = fs::is_directory(folder / "Configs", ec) ? folder / "Configs" : folder;
    ConfigVariant variant{std::move(label), configs, into, {}, {}};
    for (const auto& entry : fs::directory_iterator(configs)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".config")
            continue;
        // Refused instead of skipped, so that a misspelt name does not pass for a change without
        // effect.
        if (!IsConfigFile(name))
            throw std::runtime_error(
                fmt::format("{}: the game reads no such configuration (it reads chapters.config, "
                            "pens.config, pigment.config and ads.config)",
                            entry.path().string()));
        variant.replaced.push_back(name);
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(variant.replaced.begin(), variant.replaced.end());
    if (variant.replaced.empty())
        throw std::runtime_error(
            fmt::format("--configs {}: the folder holds none of chapters.config, pens.config, "
                        "pigment.config and ads.config",
                        folder.string()));

    // Whatever `into` held is lost, so it must be neither the shipped nor the designer's folder.
    // The checks above come first and leave it untouched when they refuse.
    fs::remove_all(into, ec);
    fs::create_directories(into);
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path relative = fs::relative(entry.path(), shipped);
        const fs::path target = into / relative;
        if (entry.is_directory()) {
            // The iterator gives a folder before its contents, so the target folder exists when
            // its files arrive.
            fs::create_directories(target);
        } else if (entry.is_regular_file()) {
            const bool replaced = relative.parent_path() == "Configs" &&
                                  IsConfigFile(relative.filename().string()) &&
                                  std::find(variant.replaced.begin(), variant.replaced.end(),
                                            relative.filename().string()) != variant.replaced.end();
            // Replaced files are left out here, not overwritten below: overwriting a hard link
            // could write through to the shipped file.
            if (!replaced)
                LinkOrCopy(entry.path(), target);
        }
    }
    fs::create_directories(into / "Configs");
    for (const std::string& name : variant.replaced)
        fs::copy_file(configs / name, into / "Configs" / name,
                      fs::copy_options::overwrite_existing);
    return variant;
}

std::optional<std::string> CheckConfigVariant(ConfigVariant& variant, const fs::path& scratch) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    // The game's own set-up of a fresh process, without the scene: the checks are the readers'.
    HeadlessGame::Options options;
    options.resources = variant.resources;
    options.dataDir = scratch;
    HeadlessGame game(options);
    try {
        // Cleared so that a second check of the same variant does not add to the sizes of the
        // first.
        variant.chapterSizes.clear();
        for (const auto& chapter : Chapters::Instance().AllChapters)
            variant.chapterSizes.push_back(static_cast<int>(chapter->Pictures.size()));
        (void)Decorators::Instance();
    } catch (const ConfigError& e) {
        return InTheirFile(e.what(), variant);
    }
    // At start-up a broken ad file is logged and the game goes on without bonuses; a simulation
    // of it would compare nothing, so here it is refused like the others.
    std::string fault;
    // While Init runs, log lines go to this sink, which keeps the first error and drops the rest.
    // The previous sink returns right after, as this one refers to a local variable.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&fault](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error && fault.empty())
                fault = line;
        });
    const bool read = AdsManager::Instance().Init();
    engine::Log::SetSink(previous);
    // The game's words for going on without them do not fit a refusal.
    constexpr std::string_view kGoesOn = "; ads and bonuses stay off";
    if (fault.ends_with(kGoesOn))
        fault.resize(fault.size() - kGoesOn.size());
    // Init's result decides, not the log: a logged error with a successful read is no refusal, and
    // a failure without a logged error still gets a message.
    if (!read)
        return InTheirFile(
            fault.empty() ? std::string(AdsManager::kConfigPath) + ": unreadable" : fault, variant);
    return std::nullopt;
}

}  // namespace facet::app
