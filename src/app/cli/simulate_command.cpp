// `facet simulate`: the economy played out by the autoplay player in many headless games at
// once, with tables, charts and a report. `facet simulate-play` (not listed) is one of those
// games, started by `simulate` as a child process.

#include <sched.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/cli/commands.h"
#include "app/resource_root.h"
#include "app/simulate/play_worker.h"
#include "app/simulate/simulation.h"
#include "catalogue/catalogue_table.h"

namespace facet::app {

namespace {

// Holds the option text as typed, which Simulate turns into SimulateOptions. The initial values
// stand when an option is left out. A jobs value of 0 can only mean "not given", because the
// option's check refuses zero, and Simulate then asks UsableCores.
struct SimulateArgs {
    std::string levels = "all";
    int runs = 1;
    uint64_t seed = 1;
    std::string rewards = "both";
    std::vector<std::string> configs;
    int jobs = 0;
    std::string out;
};

// One game needs one way of playing, so rewards is "on" or "off" here and never "both". Likewise
// levels is a plain number: the word "all" is understood only by `simulate`, through LevelsFrom.
struct PlayArgs {
    int levels = 1;
    std::string rewards = "on";
    uint64_t seed = 1;
    std::string resources;
    std::string folder;
};

constexpr const char* kSimulateFooter = R"(
Writes into --out:
  report.html            the charts with the figures (open it in a browser)
  charts/NAME.svg, .png  drawing_time, play_time, price_money, upgrades, waiting, chapter_time
  summary.csv            per configuration, rewards on/off and picture: median, min and max
  chapters.csv           the same per chapter: hours, waiting minutes, videos
  plays/CONFIG/rewards-on|off/seed-S/run.csv
                         one row per picture: level, name, chapter, triangles, drawing
                         seconds, chapter's maximum, area, price offered before any pigment
                         or doubling, price paid, money before and after, the six
                         upgrade levels, pen, pigment, rewards taken, seconds waiting with
                         nothing affordable, play seconds; beside it the autoplay lines and
                         the save the play left (data/)
Play k of each set plays seed S + k, so the same seed plays the same games. A --configs
folder holds any of chapters.config, pens.config, pigment.config and ads.config (itself or
in a Configs/ folder); the others are the shipped ones. Each configuration is read as the
game reads it at start-up, and a broken one is refused before anything is played.)";

// Accepts "all" or a number from 1 to the size of the catalogue; anything else ends the command
// with a message that quotes the text.
int LevelsFrom(const std::string& text) {
    const int all = static_cast<int>(CatalogueTable().size());
    if (text == "all")
        return all;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number. from_chars stops at the first character it cannot use,
    // so "12x" yields 12 with end short of the text's end and is refused. An empty text reports an
    // error, and 0 or a number above the catalogue's size fails the range test.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > all)
        throw CommandError{"--levels must be a number from 1 to " + std::to_string(all) +
                           " or all, not \"" + text + "\""};
    return value;
}

// The cores this process may run on: a simulation pinned with taskset or a container's CPU set
// gets as many plays at a time as it has cores, not the machine's count.
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    // Reached when the affinity call fails, for instance on a machine with more processors than
    // cpu_set_t has room for. hardware_concurrency may answer 0 for "unknown", which becomes 1 so
    // that the number of jobs is never zero.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// /proc/self/exe links to the running binary, so the result does not depend on the working
// directory, on PATH or on how the command was typed. The error_code form lets a failure end as a
// CommandError with the reason in it.
std::filesystem::path Executable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw CommandError{"cannot find this executable to start the plays: " + ec.message()};
    return self;
}

void Simulate(const SimulateArgs& args) {
    SimulateOptions options;
    options.levels = LevelsFrom(args.levels);
    options.runs = args.runs;
    options.seed = args.seed;
    // Each flag is a test against the opposite word, so "both" differs from the two of them and
    // sets both flags, while "on" sets only rewardsOn and "off" only rewardsOff.
    options.rewardsOn = args.rewards != "off";
    options.rewardsOff = args.rewards != "on";
    for (const std::string& dir : args.configs)
        options.configs.emplace_back(dir);
    options.jobs = args.jobs > 0 ? args.jobs : UsableCores();
    options.out = args.out;
    options.executable = Executable();
    options.resources = UseGameResources();
    // False when the output goes to a pipe or a file.
    options.terminal = isatty(fileno(stdout)) == 1;
    int status = 0;
    try {
        // Bad input is reported by exception and turned into a CommandError below; plays that
        // ended short are reported by a nonzero status. Both ways lead main to exit with 1, so a
        // script can tell that the run was not complete.
        status = RunSimulation(options, stdout);
    } catch (const std::runtime_error& e) {
        // Faults the user can act on: a broken configuration, an output folder not writable.
        throw CommandError{e.what()};
    }
    if (status != 0)
        throw CommandError{"simulate: some plays did not sell every picture (see above)"};
}

// Runs a single game in this process. A failure leaves as a CommandError carrying the reason from
// RunPlay, which main prints to stderr before exiting with 1.
void Play(const PlayArgs& args) {
    PlayOptions options;
    options.levels = args.levels;
    options.rewards = args.rewards == "on";
    options.seed = args.seed;
    options.resources = args.resources;
    options.folder = args.folder;
    std::string why;
    if (!RunPlay(options, std::cout, why))
        throw CommandError{"simulate-play: " + why};
}

}  // namespace

void RegisterSimulateCommands(CLI::App& app, const AppOptions& /*options*/) {
    // CLI11 keeps references to these fields and writes to them while parsing, after this function
    // has returned. Local variables would be gone by then; the callback's copy of the shared
    // pointer keeps the struct alive as long as the command.
    auto args = std::make_shared<SimulateArgs>();
    CLI::App* cmd = app.add_subcommand(
        "simulate",
        "Play the whole game headless many times in parallel and chart its economy: drawing "
        "times, play time, prices and money, upgrades, waiting");
    cmd->add_option("--levels", args->levels, "Pictures to sell in each play: a number or all")
        ->type_name("N|all");
    // With --seed 5 and --runs 3 the seeds are 5, 6 and 7, for each configuration and each way of
    // playing.
    cmd->add_option("--runs", args->runs,
                    "Plays per configuration and way of playing (seeds S, S+1, ...)")
        ->check(CLI::PositiveNumber);
    // This is the subcommand's own seed: `facet simulate --seed 5` sets it, while `facet --seed 5
    // simulate` sets the program's option, which this command does not read.
    cmd->add_option("--seed", args->seed, "Seed of the first play")->check(CLI::PositiveNumber);
    cmd->add_option("--rewards", args->rewards,
                    "Take the rewarded videos (on), never (off), or play both ways")
        ->check(CLI::IsMember({"on", "off", "both"}));
    cmd->add_option("--configs", args->configs,
                    "Folders of other Configs/ files to compare with the shipped ones")
        ->type_name("DIR...")
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--jobs", args->jobs,
                    "Plays at a time (default: the cores this process may use)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--out", args->out, "Folder for the tables, charts and report.html")
        ->type_name("DIR")
        ->required();
    cmd->footer(kSimulateFooter);
    cmd->callback([args] { Simulate(*args); });

    auto play = std::make_shared<PlayArgs>();
    CLI::App* worker =
        app.add_subcommand("simulate-play", "One play of a simulation (started by simulate)");
    worker->group("");  // not listed: only `simulate` starts it
    // Levels, resources and folder are required because PlayArgs holds no useful default for them.
    worker->add_option("--levels", play->levels)->required()->check(CLI::PositiveNumber);
    worker->add_option("--rewards", play->rewards)->check(CLI::IsMember({"on", "off"}));
    worker->add_option("--seed", play->seed);
    worker->add_option("--resources", play->resources)->required();
    worker->add_option("--folder", play->folder)->required();
    worker->callback([play] { Play(*play); });
}

}  // namespace facet::app
