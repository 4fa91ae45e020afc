// The subject of scripts/kill-during-save: saves the progress record in DIR over and over, one
// generation (the pen level) higher each time, on the saver's thread as the game does, and
// prints a generation once the wait for it has returned; or looks at what a killed run left.
//   save_loop run DIR     load as the game does (leftovers removed, recovery), then save for ever
//   save_loop start DIR   only load, as the game starts
//   save_loop check DIR   "file G|unreadable|missing backup G|unreadable|missing leftovers N"

#include <cstdio>
#include <filesystem>
#include <string>

#include "progress/record_file.h"
#include "progress/record_saver.h"
#include "progress/user_progress_codec.h"

namespace {

namespace fs = std::filesystem;
using facet::RecordFile;
using facet::UserProgressCodec;

std::string Generation(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found)
        return "missing";
    try {
        return std::to_string(UserProgressCodec::Decode(RecordFile::ReadAll(file)).record.PenLevel);
    } catch (const std::exception&) {
        return "unreadable";
    }
}

int Check(const fs::path& dir) {
    int leftovers = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != "progress5.gd" && name != "progress5.gd.bak")
            ++leftovers;
    }
    std::printf("file %s backup %s leftovers %d\n", Generation(dir / "progress5.gd").c_str(),
                Generation(dir / "progress5.gd.bak").c_str(), leftovers);
    return 0;
}

facet::UserProgress Load(const RecordFile& file) {
    facet::UserProgress record;
    file.Load(
        [&](std::span<const uint8_t> bytes) { record = UserProgressCodec::Decode(bytes).record; });
    return record;
}

// Saves as the game does during play, through the saver's thread: three generations asked for
// in a row (the later ones may replace a waiting one), then waited for, as a pause waits.
int Run(const fs::path& dir) {
    const RecordFile file(dir / "progress5.gd");
    facet::UserProgress record = Load(file);
    facet::RecordSaver saver;
    for (;;) {
        for (int i = 0; i < 3; ++i) {
            ++record.PenLevel;
            record.setIntForKey("generation", record.PenLevel);
            saver.Submit(file.path(), UserProgressCodec::Encode(record));
        }
        saver.Wait();
        if (saver.Poll().failing)
            return 1;
        std::printf("%d\n", record.PenLevel);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop run|start|check DIR\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "check")
        return Check(argv[2]);
    if (mode == "run")
        return Run(argv[2]);
    if (mode == "start") {
        Load(RecordFile(fs::path(argv[2]) / "progress5.gd"));
        return 0;
    }
    std::fprintf(stderr, "usage: save_loop run|start|check DIR\n");
    return 2;
}
