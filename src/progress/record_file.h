#pragma once
// One record file in the persistent data folder, written so that progress is never lost: the
// new bytes go to a freshly created temporary file in the same folder and are flushed to the
// disk; only then is the previous file given a second name, the new one renamed over it and the
// second name renamed to "<name>.bak". At every moment the file (old or new) is complete and the
// backup holds an earlier generation than it. A file that cannot be read is moved aside as
// "<name>.corrupt-<UTC time>" and the backup is tried before starting afresh.
//
// Nothing already at a temporary name is opened, followed or reused: temporaries are created
// exclusively under fresh names, and those a killed process left behind are removed at load.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace facet {

class RecordFile {
  public:
    // Files above this size are not records of ours; refusing them bounds what is read.
    static constexpr uintmax_t kMaxBytes = 16u << 20;

    enum class LoadResult {
        Missing,     // no file and no backup: a first start
        Loaded,      // the file was read
        FromBackup,  // the file was missing, or unreadable and moved aside; the backup was read
        Fresh,       // the file was unreadable and moved aside; no usable backup
    };
    // Takes the bytes into the record; throws (any std::exception) when they are not one.
    using Decoder = std::function<void(std::span<const uint8_t>)>;

    explicit RecordFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path BackupPath() const;
    // "<name>.corrupt-20261223T101500Z" for that moment.
    std::filesystem::path CorruptPath(std::chrono::system_clock::time_point when) const;

    // Everything unusual is logged as an error line naming the file. Temporary files an
    // interrupted save left are removed first.
    LoadResult Load(const Decoder& decode) const;
    // Why a save failed: the system's error number (0 when it was not a system call) and one
    // line naming the file.
    struct SaveError {
        int code = 0;
        std::string message;
    };
    // False (the reason logged, and given in `error`) when the bytes could not be made durable;
    // the old file and its backup are then as they were. With `lines`, what would be logged is
    // added there instead (the log belongs to the game's thread). Safe on any thread.
    bool Save(std::span<const uint8_t> bytes, SaveError* error = nullptr,
              std::vector<std::string>* lines = nullptr) const;
    // Removes the temporary files of interrupted saves of this record; how many were removed.
    int RemoveLeftovers() const;

    // The whole file, through a symbolic link too; throws std::runtime_error with a one-line
    // reason for anything that is not a regular file of at most kMaxBytes.
    static std::vector<uint8_t> ReadAll(const std::filesystem::path& path);
    // Writes `bytes` to `path` through a flushed, freshly created temporary file and a rename;
    // throws std::runtime_error with a one-line reason.
    static void WriteDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);

  private:
    std::filesystem::path MoveAside() const;
    bool TryBackup(const Decoder& decode) const;

    std::filesystem::path path_;
};

}  // namespace facet
