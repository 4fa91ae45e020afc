/*
 * Plays one game inside this process and leaves its files in the play's folder. The data folder is
 * cleared first, the player's own lines stream into a text file while it runs, and each sale is
 * passed on through the progress stream as it happens. The table of sales is built from the
 * returned result, and the closing done line goes out only once that table is in place.
 */
#include "app/simulate/play_worker.h"

#include <fmt/format.h>

#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

#include "app/autoplay/autoplay_run.h"
#include "app/headless/headless_game.h"
#include "app/simulate/run_csv.h"

namespace facet::app {

namespace {

// Written beside and renamed over, so a table is never left half written.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the file before the rename below needs it.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // A full disk may show only when buffered text is written out, so the flush comes before
        // the test.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

bool RunPlay(const PlayOptions& options, std::ostream& progress, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path data = options.folder / kPlayData;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    if (ec) {
        why = fmt::format("cannot create the data folder {}: {}", data.string(), ec.message());
        return false;
    }
    std::ofstream lines(options.folder / kPlayLines, std::ios::trunc);

    AutoplayOptions autoplay;
    autoplay.levels = options.levels;
    autoplay.rewards = options.rewards;
    autoplay.maxSeconds = options.maxSeconds;
    autoplay.seed = options.seed;
    autoplay.dataDir = data;
    autoplay.resources = options.resources;
    // Every play starts at the same moment, so the same seed plays the same game.
    autoplay.clockStart = DateTime::FromUnixSeconds(HeadlessGame::kDefaultClockUnixSeconds);
    autoplay.onSale = [&progress](const SoldPicture& sale) {
        progress << fmt::format("sold {} {:.3f}\n", sale.level, sale.playSeconds);
        // Without the flush a piped stream would hold sales back and the parent's bar would lag
        // behind.
        progress.flush();
    };
    const AutoplayResult result = RunAutoplay(autoplay, lines);

    if (!WriteWhole(options.folder / kPlayTable, RunCsv(result.sold))) {
        why = fmt::format("cannot write {}", (options.folder / kPlayTable).string());
        return false;
    }
    progress << fmt::format("done {:.3f} {:.3f}\n", result.simulatedSeconds, result.wallSeconds);
    progress.flush();
    // A play that stopped early has still sent its done line; only this return value and `why`
    // tell it apart.
    if (!result.ok()) {
        why = result.message;
        return false;
    }
    return true;
}

}  // namespace facet::app
