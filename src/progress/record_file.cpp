#include "progress/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/folders.h"

namespace facet {

namespace fs = std::filesystem;

namespace {

std::runtime_error SystemError(const fs::path& path, const char* action) {
    return std::runtime_error(std::string(action) + " " + path.string() + ": " +
                              std::strerror(errno));
}

// Closes the descriptor when the scope ends, whatever way it ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

void WriteAllTo(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw SystemError(path, "cannot write");
        }
        done += static_cast<size_t>(n);
    }
}

// Makes a rename in `folder` durable; a folder that cannot be opened is no reason to fail.
void SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path p = path;
    p += suffix;
    return p;
}

}  // namespace

fs::path RecordFile::BackupPath() const {
    return WithSuffix(path_, ".bak");
}

fs::path RecordFile::CorruptPath(std::chrono::system_clock::time_point when) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return WithSuffix(path_, std::string(".corrupt-") + stamp);
}

std::vector<uint8_t> RecordFile::ReadAll(const fs::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw SystemError(path, "cannot open");
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw SystemError(path, "cannot inspect");
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error(path.string() + " is not a regular file");
    if (static_cast<uintmax_t>(st.st_size) > kMaxBytes) {
        throw std::runtime_error(path.string() + " is " + std::to_string(st.st_size) +
                                 " bytes, larger than any record");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw SystemError(path, "cannot read");
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void RecordFile::WriteDurably(const fs::path& path, std::span<const uint8_t> bytes) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!engine::Folders::Ensure(folder))
        throw std::runtime_error("cannot create the folder " + folder.string());
    const fs::path temp = WithSuffix(path, ".tmp");
    try {
        Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0)
            throw SystemError(temp, "cannot create");
        WriteAllTo(fd.get(), bytes, temp);
        if (::fsync(fd.get()) != 0)
            throw SystemError(temp, "cannot flush");
        if (::close(fd.release()) != 0)
            throw SystemError(temp, "cannot close");
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw SystemError(path, "cannot replace");
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(folder);
}

void RecordFile::KeepBackup() const {
    const fs::path backup = BackupPath();
    const fs::path temp = WithSuffix(backup, ".tmp");
    ::unlink(temp.c_str());
    // A second name for the old file costs nothing; where the file system has no hard links
    // the old bytes are copied.
    if (::link(path_.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), backup.c_str()) != 0) {
            ::unlink(temp.c_str());
            throw SystemError(backup, "cannot replace");
        }
        return;
    }
    WriteDurably(backup, ReadAll(path_));
}

bool RecordFile::Save(std::span<const uint8_t> bytes) const {
    try {
        std::error_code ec;
        if (fs::exists(path_, ec)) {
            try {
                KeepBackup();
            } catch (const std::exception& e) {
                // The new file is still worth writing: it is as good as the old one.
                engine::Log::Error("{}: could not keep the previous save: {}", path_.string(),
                                   e.what());
            }
        }
        WriteDurably(path_, bytes);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{}: not saved: {}", path_.string(), e.what());
        return false;
    }
}

fs::path RecordFile::MoveAside() const {
    const fs::path base = CorruptPath(std::chrono::system_clock::now());
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n)
        target = WithSuffix(base, "-" + std::to_string(n));
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw SystemError(target, "cannot move it aside as");
    return target;
}

bool RecordFile::TryBackup(const Decoder& decode) const {
    const fs::path backup = BackupPath();
    std::error_code ec;
    if (!fs::exists(backup, ec))
        return false;
    try {
        decode(ReadAll(backup));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{}: the backup cannot be read either: {}", backup.string(), e.what());
        return false;
    }
}

RecordFile::LoadResult RecordFile::Load(const Decoder& decode) const {
    std::error_code ec;
    if (!fs::exists(path_, ec) && !ec) {
        // Only a backup left: the file was set aside earlier and no save followed.
        if (TryBackup(decode)) {
            engine::Log::Error("{}: missing; restored the previous save from {}", path_.string(),
                               BackupPath().filename().string());
            return LoadResult::FromBackup;
        }
        return LoadResult::Missing;
    }
    try {
        decode(ReadAll(path_));
        return LoadResult::Loaded;
    } catch (const std::exception& e) {
        engine::Log::Error("{}: cannot be read: {}", path_.string(), e.what());
    }
    try {
        const fs::path aside = MoveAside();
        engine::Log::Error("{}: moved aside as {}", path_.string(), aside.filename().string());
    } catch (const std::exception& e) {
        engine::Log::Error("{}: {}", path_.string(), e.what());
    }
    if (TryBackup(decode)) {
        engine::Log::Error("{}: restored the previous save from {}", path_.string(),
                           BackupPath().filename().string());
        return LoadResult::FromBackup;
    }
    engine::Log::Error("{}: starting a new record", path_.string());
    return LoadResult::Fresh;
}

}  // namespace facet
