/*
 * Runs a whole simulation, from the options to the finished report. Configurations become
 * variants, each variant gives a play set for rewards on, off or both, and each set gets one job
 * per seed. The pool plays the jobs in child processes, and the only detailed results that come
 * back are the tables in the play folders. Those are read into the sets, summarised, and turned
 * into CSV files, charts and the page. Jobs, plans and report rows share one index order
 * throughout.
 */
#include "app/simulate/simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/simulate/chart_painter.h"
#include "app/simulate/config_variant.h"
#include "app/simulate/economy_charts.h"
#include "app/simulate/economy_summary.h"
#include "app/simulate/play_pool.h"
#include "app/simulate/play_worker.h"
#include "app/simulate/progress_display.h"
#include "app/simulate/report_page.h"
#include "app/simulate/run_csv.h"

namespace facet::app {

namespace fs = std::filesystem;

namespace {

// Says where a job came from: plans[i] describes jobs[i], since both lists grow by one entry in
// the same step.
struct PlayPlan {
    std::size_t set = 0;  // index into the play sets
    uint64_t seed = 0;
};

// Writes beside the target and renames over it, so a reader finds either the old file or the
// complete new one. Any failure throws, the rename included, which ends the simulation.
void WriteFile(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out)
            throw std::runtime_error("cannot write " + file.string());
    }
    fs::rename(temporary, file);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A label for a --configs folder that names it and no other.
std::string LabelFor(const fs::path& folder, const std::vector<ConfigVariant>& taken) {
    // Normalising leaves an empty file name after a trailing slash, and a folder called Configs
    // says little, so both give way to the parent. "my set/Configs/" becomes "my set" and then,
    // with unsuitable characters replaced, "my_set".
    fs::path p = folder.lexically_normal();
    if (p.filename().empty())
        p = p.parent_path();
    if (p.filename() == "Configs" && p.has_parent_path())
        p = p.parent_path();
    std::string base;
    for (const char c : p.filename().string())
        base += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    // "shipped" is kept for the configuration in the resources folder.
    if (base.empty() || base == "shipped")
        base = "config";
    std::string label = base;
    // If "my_set" is taken, "my_set-2" is tried next, then "my_set-3", until no variant has it.
    // Labels name folders and are used to find variants again, so they must not repeat.
    for (int n = 2;; ++n) {
        bool clash = false;
        for (const ConfigVariant& v : taken)
            clash = clash || v.label == label;
        if (!clash)
            return label;
        label = fmt::format("{}-{}", base, n);
    }
}

// Rebuilt from the options rather than copied from the command line, so defaults appear with their
// values. Both the opening line and the report show it.
std::string Command(const SimulateOptions& o) {
    std::string c = fmt::format("facet simulate --levels {} --runs {} --seed {} --rewards {}",
                                o.levels, o.runs, o.seed,
                                o.rewardsOn && o.rewardsOff ? "both"
                                : o.rewardsOn               ? "on"
                                                            : "off");
    for (const fs::path& d : o.configs)
        c += " --configs " + d.string();
    return c + fmt::format(" --jobs {} --out {}", o.jobs, o.out.string());
}

}  // namespace

// Returns 0 when every play succeeded and 1 when at least one failed; the report is written in
// both cases. Trouble with the output folder or a configuration throws before any play starts.
int RunSimulation(const SimulateOptions& options, std::FILE* out) {
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (ec)
        throw std::runtime_error(
            fmt::format("cannot create {}: {}", options.out.string(), ec.message()));

    // Every configuration is checked before anything is played.
    std::vector<ConfigVariant> variants;
    // Goes first, so that LabelFor sees its label as taken and its sets lead the report.
    variants.push_back(ConfigVariant{"shipped", {}, options.resources, {}, {}});
    for (const fs::path& folder : options.configs) {
        const std::string label = LabelFor(folder, variants);
        variants.push_back(
            BuildConfigVariant(options.resources, folder, label, options.out / "configs" / label));
    }
    for (ConfigVariant& v : variants) {
        if (const auto fault = CheckConfigVariant(v, options.out / "configs" / ".check-data"))
            throw std::runtime_error(
                v.source.empty() ? *fault
                                 : fmt::format("--configs {}: {}", v.source.string(), *fault));
    }
    // The checks share this scratch folder, and it is of no use once they are over.
    fs::remove_all(options.out / "configs" / ".check-data", ec);

    std::vector<PlaySet> sets;
    for (const ConfigVariant& v : variants) {
        for (const bool rewards : {true, false}) {
            if ((rewards && !options.rewardsOn) || (!rewards && !options.rewardsOff))
                continue;
            PlaySet set;
            set.config = v.label;
            set.rewards = rewards;
            set.chapterSizes = v.chapterSizes;
            sets.push_back(std::move(set));
        }
    }
    std::vector<PlayPlan> plans;
    std::vector<PlayJob> jobs;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        // The search cannot come up empty: every set took its config from a variant's label, and
        // labels are unique.
        const ConfigVariant& v =
            *std::find_if(variants.begin(), variants.end(),
                          [&](const auto& c) { return c.label == sets[s].config; });
        for (int k = 0; k < options.runs; ++k) {
            // Every set gets the same seeds, so configurations can be compared like for like: a
            // seed of 5 with 3 runs gives 5, 6 and 7 in each.
            const uint64_t seed = options.seed + static_cast<uint64_t>(k);
            sets[s].seeds.push_back(seed);
            PlayJob job;
            job.folder = options.out / "plays" / v.label /
                         (sets[s].rewards ? "rewards-on" : "rewards-off") /
                         fmt::format("seed-{}", seed);
            fs::create_directories(job.folder);
            // A table left by an earlier simulation in the same output folder would otherwise pass
            // for this play's result if the play failed to write one.
            fs::remove(job.folder / kPlayTable, ec);
            job.arguments = {"simulate-play",
                             "--levels",
                             std::to_string(options.levels),
                             "--rewards",
                             sets[s].rewards ? "on" : "off",
                             "--seed",
                             std::to_string(seed),
                             "--resources",
                             v.resources.string(),
                             "--folder",
                             job.folder.string()};
            plans.push_back({s, seed});
            jobs.push_back(std::move(job));
        }
    }

    fmt::print(out, "{}: {} plays, {} at a time\n", Command(options), jobs.size(),
               std::min<std::size_t>(jobs.size(), static_cast<std::size_t>(options.jobs)));
    std::fflush(out);
    // The total assumes that each play sells all its pictures; a play that stops early leaves the
    // bar short of full.
    ProgressDisplay display(out, options.terminal, static_cast<int>(jobs.size()) * options.levels);
    PlayPool pool(options.executable, options.jobs);
    pool.Run(jobs, [&](const std::vector<PlayJob>& plays) { display.Show(plays); });
    display.Finish(jobs);
    // Taken before the tables are read and the charts painted, so the speed figures cover the
    // playing alone.
    const double wall = display.wallSeconds();

    // Back from the tables the plays left.
    bool allOk = true;
    ReportFigures figures;
    figures.command = Command(options);
    figures.levels = options.levels;
    figures.jobs = options.jobs;
    figures.wallSeconds = wall;
    std::vector<ReportPlay> reportPlays;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        PlayJob& job = jobs[i];
        PlaySet& set = sets[plans[i].set];
        std::vector<SoldPicture> sold;
        const fs::path table = job.folder / kPlayTable;
        // A failed play is read too, as it may have left the sales it made before stopping. One
        // that reported success but left no table, or an unreadable one, is turned into a failure
        // here.
        if (fs::exists(table)) {
            try {
                sold = ReadRunCsv(ReadFile(table));
            } catch (const std::exception& e) {
                job.ok = false;
                job.failure = table.string() + ": " + e.what();
            }
        } else if (job.ok) {
            job.ok = false;
            job.failure = "left no " + std::string(kPlayTable);
        }
        if (!job.ok) {
            allOk = false;
            fmt::print(out, "play {} seed {} failed: {}\n", set.Name(), plans[i].seed, job.failure);
        }
        figures.simulatedSeconds += job.playSeconds;
        figures.playWallSeconds += job.wallSeconds;
        // Added even when empty, so that plays and seeds in a set keep matching by index.
        set.plays.push_back(std::move(sold));
        // The report rows point into `jobs`, which must not grow or move from here until the page
        // is written.
        reportPlays.push_back({set.Name(), plans[i].seed, &job});
    }

    std::vector<PlaySetSummary> summaries;
    for (const PlaySet& set : sets)
        summaries.push_back(Summarise(set));
    WriteFile(options.out / "summary.csv", SummaryCsv(summaries));
    WriteFile(options.out / "chapters.csv", ChaptersCsv(summaries));
    const std::vector<NamedChart> charts = EconomyCharts(summaries);
    fs::create_directories(options.out / "charts");
    for (const NamedChart& c : charts)
        WriteChart(c.chart, options.out / "charts" / c.name);
    WriteFile(options.out / "report.html", ReportPage(figures, reportPlays, summaries, charts));

    for (const PlaySetSummary& s : summaries)
        fmt::print(out, "{}, rewards {}: {} pictures in {:.2f} simulated hours (median of {})\n",
                   s.config, s.rewards ? "on" : "off", s.pictures.size(), s.totalHours.median,
                   s.plays);
    fmt::print(
        out,
        "{:.1f} simulated hours in {:.1f} wall seconds: {:.0f} simulated seconds per wall "
        "second in all, {:.0f} per play process\n",
        figures.simulatedSeconds / 3600.0, wall, wall > 0 ? figures.simulatedSeconds / wall : 0.0,
        figures.playWallSeconds > 0 ? figures.simulatedSeconds / figures.playWallSeconds : 0.0);
    fmt::print(out, "report: {}\n", (options.out / "report.html").string());
    std::fflush(out);
    return allOk ? 0 : 1;
}

}  // namespace facet::app
