#pragma once
// One record file in the persistent data folder, written so that progress is never lost: the
// new bytes go to a temporary file in the same folder, are flushed to the disk and renamed over
// the old file, and the previous file stays as "<name>.bak". A file that cannot be read is moved
// aside as "<name>.corrupt-<UTC time>" and the backup is tried before starting afresh.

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

    // Everything unusual is logged as an error line naming the file.
    LoadResult Load(const Decoder& decode) const;
    // False (and the reason logged) when the bytes could not be made durable; the old file and
    // its backup are then as they were.
    bool Save(std::span<const uint8_t> bytes) const;

    // The whole file; throws std::runtime_error with a one-line reason.
    static std::vector<uint8_t> ReadAll(const std::filesystem::path& path);
    // Writes `bytes` to `path` through a flushed temporary file and a rename; throws
    // std::runtime_error with a one-line reason.
    static void WriteDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);

  private:
    void KeepBackup() const;
    std::filesystem::path MoveAside() const;
    bool TryBackup(const Decoder& decode) const;

    std::filesystem::path path_;
};

}  // namespace facet
