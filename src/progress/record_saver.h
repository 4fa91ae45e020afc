#pragma once
// Writes record files on a thread of its own, so that flushing a save to the disk never holds
// up a frame (a purchase saves the player's record, and two flushes can take 15 ms). Saves are
// written one at a time, in the order they were asked for, each by RecordFile::Save with its
// recovery rules unchanged. A save asked for while the one before it, of the same file, still
// waits replaces that one: the newer bytes hold everything the older did, so the disk sees
// fewer flushes and never an older generation after a newer one.
//
// Only the game's thread asks for saves and reads the outcome; what the writes would log is
// logged on that thread, by Poll() (once a frame) or by Wait(). Where no thread can be started
// (a browser build without threads) every save is written at once, as before.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/file_write_queue.h"
#include "progress/record_file.h"

namespace facet {

class RecordSaver {
  public:
    // Writes one save: RecordFile::Save unless a test puts another in.
    using Writer = std::function<bool(const std::filesystem::path&, std::span<const uint8_t>,
                                      RecordFile::SaveError*, std::vector<std::string>*)>;

    // How saving goes: whether the latest save failed, and how many times saving has started
    // to fail (a failure after a success), so that the player is told once per stretch.
    struct Health {
        bool failing = false;
        uint64_t failureStretches = 0;
        std::filesystem::path file;   // of the latest failure
        RecordFile::SaveError error;  // of the latest failure
    };

    static RecordSaver& Instance();

    explicit RecordSaver(Writer writer = {}, bool threaded = true);
    // Writes whatever is still waiting before it goes.
    ~RecordSaver();
    RecordSaver(const RecordSaver&) = delete;
    RecordSaver& operator=(const RecordSaver&) = delete;

    // Asks for `bytes` to become the file at `path`; returns at once.
    void Submit(std::filesystem::path path, std::vector<uint8_t> bytes);
    // Writes `bytes` to `path` after every save asked for before, and returns once it is on the
    // disk: for pausing and leaving, when the game is going away.
    bool SaveAndWait(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     RecordFile::SaveError* error = nullptr);
    // Returns once every save asked for so far is on the disk or has failed; logs their lines.
    void Wait();
    // Logs what the writes reported since the last call and says how saving goes.
    Health Poll();

  private:
    bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    void Record(const std::filesystem::path& path, bool saved, const RecordFile::SaveError& error,
                std::vector<std::string> lines);

    Writer writer_;
    std::mutex mutex_;  // for what the writes report
    Health health_;
    std::vector<std::string> lines_;  // to log on the game's thread
    engine::FileWriteQueue queue_;    // last: it finishes its saves before the rest goes
};

}  // namespace facet
