// facet-sound: writes the game's sounds as 16-bit mono WAV files into a folder
// (resources/Sounds by the content script).

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "recipes.h"
#include "wav_file.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's background music and interface sounds"};
    std::filesystem::path out = "resources/Sounds";
    std::vector<std::string> only;
    app.add_option("--out", out, "folder the WAV files are written to")->capture_default_str();
    app.add_option("--only", only, "write only these sounds (by name)");
    // The macro returns from main itself, both for --help and for arguments it cannot parse.
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    // The error_code overload reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        fmt::print(stderr, "facet-sound: cannot create {}: {}\n", out.string(), ec.message());
        return 1;
    }
    int written = 0;
    for (const auto& recipe : facet::sound::AllRecipes()) {
        if (!only.empty() && std::find(only.begin(), only.end(), recipe.name) == only.end())
            continue;
        const auto buffer = recipe.make();
        std::string error;
        const auto file = out / (recipe.name + ".wav");
        // Stops at the first failure; files written before it stay in the folder.
        if (!facet::sound::WriteWav(buffer, file, error)) {
            fmt::print(stderr, "facet-sound: {}\n", error);
            return 1;
        }
        // Full scale is a peak of 1.0, or 0 dBFS; a peak of 0.5 prints as -6.02.
        fmt::print("{}: {:.2f} s, peak {:.2f} dBFS{}\n", file.string(), buffer.Seconds(),
                   20.0 * std::log10(static_cast<double>(buffer.Peak())),
                   buffer.Looping() ? ", loops" : "");
        ++written;
    }
    // Reached when no name given with --only matches a recipe. One match is enough to succeed, so
    // a misspelt name beside a correct one goes unreported.
    if (written == 0) {
        fmt::print(stderr, "facet-sound: no sound of that name\n");
        return 1;
    }
    return 0;
}
