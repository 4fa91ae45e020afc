// `facet save show|export|import`: the player's two record files as JSON and back.

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/cli/commands.h"
#include "engine/core/bounded_file.h"
#include "progress/analytics_progress.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/record_file.h"
#include "progress/record_json.h"
#include "progress/user_progress.h"

namespace facet::app {

namespace {

struct SaveArgs {
    std::string file;
    std::string json;
    std::string output;
};

// FILE as given, or the progress file of the persistent data folder (--data-dir).
std::filesystem::path SaveFile(const std::string& given, RecordJson::Kind kind) {
    if (!given.empty())
        return given;
    return kind == RecordJson::Kind::Analytics ? AnalyticsProgress::FilePath()
                                               : UserProgress::FilePath();
}

std::string FileJson(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = RecordFile::ReadAll(path);
    } catch (const std::exception& e) {
        throw CommandError{e.what()};
    }
    try {
        return RecordJson::FromFile(bytes).dump(2, ' ', false) + "\n";
    } catch (const nrbf::NrbfError& e) {
        throw CommandError{path.string() + ": not a save file: " + e.what()};
    }
}

void Show(const SaveArgs& args) {
    std::cout << FileJson(SaveFile(args.file, RecordJson::Kind::Progress));
}

void Export(const SaveArgs& args) {
    const std::string json = FileJson(SaveFile(args.file, RecordJson::Kind::Progress));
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

// The JSON of the largest save the game reads, written out with room for escaped keys; a larger
// file is not a save's JSON and is not read into memory.
constexpr uintmax_t kMaxJsonBytes = 4 * RecordFile::kMaxBytes;

void Import(const SaveArgs& args) {
    std::string text;
    try {
        const std::vector<uint8_t> raw = engine::BoundedFile::Read(args.json, kMaxJsonBytes);
        text.assign(raw.begin(), raw.end());
    } catch (const std::runtime_error& e) {
        throw CommandError{e.what()};
    }
    std::vector<uint8_t> bytes;
    RecordJson::Kind kind{};
    try {
        const auto json = RecordJson::Parse(text);
        kind = RecordJson::KindOf(json);
        bytes = RecordJson::ToFile(json);
    } catch (const RecordJsonError& e) {
        throw CommandError{args.json + ": " + e.what()};
    }
    if (bytes.size() > RecordFile::kMaxBytes) {
        throw CommandError{args.json + ": the save would be " + std::to_string(bytes.size()) +
                           " bytes, more than the game reads (" +
                           std::to_string(RecordFile::kMaxBytes) + ")"};
    }
    const RecordFile file(SaveFile(args.file, kind));
    if (!file.Save(bytes))
        throw CommandError{file.path().string() + ": not written (see the error above)"};
}

}  // namespace

void RegisterSaveCommands(CLI::App& app, const AppOptions& /*options*/) {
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
