// `facet save show|export|import`: the player's two record files as JSON and back.

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/cli/commands.h"
#include "app/save_import.h"
#include "engine/core/bounded_file.h"
#include "progress/analytics_progress.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/record_file.h"
#include "progress/record_json.h"
#include "progress/user_progress.h"

namespace facet::app {

namespace {

// One instance serves all three subcommands. They cannot disturb each other's values, because a
// single run accepts just one of them.
struct SaveArgs {
    std::string file;
    std::string json;
    std::string output;
};

// Turns any standard exception from reading or decoding into a CommandError, so show and export
// fail with the same one-line message.
std::string FileJson(const std::filesystem::path& path) {
    try {
        return SaveFileJson(path);
    } catch (const std::exception& e) {
        throw CommandError{e.what()};
    }
}

void Show(const SaveArgs& args) {
    std::cout << FileJson(SaveFileOf(args.file, RecordJson::Kind::Progress));
}

void Export(const SaveArgs& args) {
    // The JSON is complete before any output starts, so a save that cannot be read never replaces
    // the file named by --output.
    const std::string json = FileJson(SaveFileOf(args.file, RecordJson::Kind::Progress));
    if (args.output.empty()) {
        std::cout << json;
        return;
    }
    try {
        RecordFile::WriteDurably(args.output,
                                 {reinterpret_cast<const uint8_t*>(json.data()), json.size()});
    } catch (const std::exception& e) {
        throw CommandError{e.what()};
    }
}

void Import(const SaveArgs& args) {
    std::string text;
    try {
        // The size limit applies to the read itself, so an oversized file is refused before its
        // text reaches the importer.
        const std::vector<uint8_t> raw = engine::BoundedFile::Read(args.json, kMaxSaveJsonBytes);
        text.assign(raw.begin(), raw.end());
    } catch (const std::runtime_error& e) {
        throw CommandError{e.what()};
    }
    // ImportSaveJson returns a message when it refuses and nothing on success. The message gets
    // the JSON file's path in front, since that is the input at fault. An empty args.file is
    // passed on as it is, leaving the choice of target to the importer.
    if (const auto refusal = ImportSaveJson(text, args.file))
        throw CommandError{args.json + ": " + *refusal};
}

}  // namespace

void RegisterSaveCommands(CLI::App& app, const AppOptions& /*options*/) {
    // Shared by the three callbacks, which run after this function has returned and need the
    // values CLI11 has parsed into it.
    auto args = std::make_shared<SaveArgs>();
    CLI::App* save = app.add_subcommand("save", "Inspect and convert the player's save files");
    save->require_subcommand(1);

    CLI::App* show = save->add_subcommand(
        "show", "Print a progress or analytics file as JSON (default: progress5.gd in --data-dir)");
    show->add_option("FILE", args->file, "progress5.gd or a_progress.gd");
    show->callback([args] { Show(*args); });

    CLI::App* exp = save->add_subcommand("export", "Print (or write) a save file as JSON");
    exp->add_option("FILE", args->file, "progress5.gd or a_progress.gd (default: in --data-dir)");
    exp->add_option("-o,--output", args->output, "Write the JSON to this file instead")
        ->type_name("OUT.json");
    exp->callback([args] { Export(*args); });

    CLI::App* imp = save->add_subcommand(
        "import", "Write a save file from JSON as `save export` prints it (keeps FILE.bak)");
    imp->add_option("JSON_FILE", args->json, "The JSON to read")->required();
    imp->add_option(
        "FILE", args->file,
        "The save file to write (default: progress5.gd or a_progress.gd in --data-dir)");
    imp->callback([args] { Import(*args); });
}

}  // namespace facet::app
