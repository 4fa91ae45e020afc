#include "progress/record_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"

namespace facet {

namespace fs = std::filesystem;

namespace {

// A failed system call, with its error number kept for the player's message.
class SystemCallError : public std::runtime_error {
  public:
    SystemCallError(const fs::path& path, const char* action, int code)
        : std::runtime_error(std::string(action) + " " + path.string() + ": " +
                             std::strerror(code)),
          code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

SystemCallError SystemError(const fs::path& path, const char* action) {
    return SystemCallError(path, action, errno);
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

// Removes a temporary name when the scope ends, unless it was renamed into place.
class TemporaryName {
  public:
    TemporaryName() = default;
    explicit TemporaryName(fs::path path) : path_(std::move(path)) {}
    ~TemporaryName() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    TemporaryName(TemporaryName&& o) noexcept : path_(std::exchange(o.path_, {})) {}
    TemporaryName& operator=(TemporaryName&& o) noexcept {
        std::swap(path_, o.path_);
        return *this;
    }
    const fs::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    void Forget() { path_.clear(); }

  private:
    fs::path path_;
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

// Makes the renames in `folder` durable; a folder that cannot be opened is no reason to fail.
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

fs::path FolderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// The temporary names of a record file: "<name>.tmp-XXXXXX" for a new file and
// "<name>.bak.tmp-XXXXXX" for the previous one on its way to the backup.
constexpr const char* kNewSuffix = ".tmp-";
constexpr const char* kBackupSuffix = ".bak.tmp-";

// A new file under a fresh name beginning with `prefix`, created exclusively (nothing at the
// name is followed or reused), holding `bytes` flushed to the disk.
TemporaryName WriteFreshFile(const fs::path& prefix, std::span<const uint8_t> bytes) {
    std::string name = prefix.string() + "XXXXXX";
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw SystemError(prefix.parent_path(), "cannot create a file in");
    TemporaryName temp{fs::path(name)};
    ::fchmod(fd.get(), 0644);
    WriteAllTo(fd.get(), bytes, temp.path());
    if (::fsync(fd.get()) != 0)
        throw SystemError(temp.path(), "cannot flush");
    if (::close(fd.release()) != 0)
        throw SystemError(temp.path(), "cannot close");
    return temp;
}

std::string RandomSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    std::minstd_rand rng(seed + counter++ + static_cast<unsigned>(::getpid()));
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s(6, 'x');
    for (char& c : s)
        c = kChars[rng() % (sizeof kChars - 1)];
    return s;
}

// A second name for the regular file at `path`, beginning with `prefix`: a hard link where the
// file system has them, otherwise a flushed copy. Empty when there is no regular file there.
TemporaryName SecondName(const fs::path& path, const fs::path& prefix) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path name = WithSuffix(prefix, RandomSuffix());
        if (::link(path.c_str(), name.c_str()) == 0)
            return TemporaryName{std::move(name)};
        if (errno != EEXIST)
            break;
    }
    if (errno == EEXIST)
        throw SystemError(path, "cannot find a free name beside");
    return WriteFreshFile(prefix, RecordFile::ReadAll(path));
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
    return engine::BoundedFile::Read(path, kMaxBytes);
}

void RecordFile::WriteDurably(const fs::path& path, std::span<const uint8_t> bytes) {
    const fs::path folder = FolderOf(path);
    if (!engine::Folders::Ensure(folder))
        throw std::runtime_error("cannot create the folder " + folder.string());
    TemporaryName temp = WriteFreshFile(WithSuffix(path, kNewSuffix), bytes);
    if (::rename(temp.path().c_str(), path.c_str()) != 0)
        throw SystemError(path, "cannot replace");
    temp.Forget();
    SyncFolder(folder);
}

bool RecordFile::Save(std::span<const uint8_t> bytes, SaveError* error,
                      std::vector<std::string>* lines) const {
    // Off the game's thread the lines are handed back rather than logged.
    const auto report = [lines](std::string line) {
        if (lines != nullptr)
            lines->push_back(std::move(line));
        else
            engine::Log::Error(line);
    };
    try {
        const fs::path folder = FolderOf(path_);
        std::error_code made;
        fs::create_directories(folder, made);
        if (made)
            throw SystemCallError(folder, "cannot create the folder", made.value());
        // The new generation is complete on the disk before anything old is touched.
        TemporaryName fresh = WriteFreshFile(WithSuffix(path_, kNewSuffix), bytes);
        TemporaryName previous;
        try {
            previous = SecondName(path_, WithSuffix(path_, kBackupSuffix));
        } catch (const std::exception& e) {
            // The new file is still worth writing: it is as good as the old one.
            report(
                fmt::format("{}: could not keep the previous save: {}", path_.string(), e.what()));
        }
        if (::rename(fresh.path().c_str(), path_.c_str()) != 0)
            throw SystemError(path_, "cannot replace");
        fresh.Forget();
        SyncFolder(folder);
        if (!previous.empty()) {
            // Renaming a name onto another name of the same file does nothing: the temporary
            // name is removed either way when `previous` goes.
            const fs::path backup = BackupPath();
            if (::rename(previous.path().c_str(), backup.c_str()) != 0) {
                report(fmt::format("{}: could not keep the previous save: cannot replace {}: {}",
                                   path_.string(), backup.filename().string(),
                                   std::strerror(errno)));
            }
            SyncFolder(folder);
        }
        return true;
    } catch (const std::exception& e) {
        report(fmt::format("{}: not saved: {}", path_.string(), e.what()));
        if (error != nullptr) {
            const auto* system = dynamic_cast<const SystemCallError*>(&e);
            *error = {system ? system->code() : 0, e.what()};
        }
        return false;
    }
}

int RecordFile::RemoveLeftovers() const {
    const fs::path folder = FolderOf(path_);
    const std::string name = path_.filename().string();
    // The fixed names older versions of the game used, and the fresh names used now.
    const std::string newPrefix = name + ".tmp";
    const std::string backupPrefix = name + ".bak.tmp";
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.rfind(newPrefix, 0) != 0 && entry.rfind(backupPrefix, 0) != 0)
            continue;
        std::error_code kindError;
        if (it->symlink_status(kindError).type() == fs::file_type::directory || kindError)
            continue;
        // Unlinking removes the name only: a symbolic link's target is not touched.
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            engine::Log::Info("{}: removed {}, left by an interrupted save", path_.string(), entry);
        }
    }
    return removed;
}

fs::path RecordFile::MoveAside() const {
    const fs::path base = CorruptPath(std::chrono::system_clock::now());
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::symlink_status(target, ec).type() != fs::file_type::not_found && n < 100;
         ++n)
        target = WithSuffix(base, "-" + std::to_string(n));
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw SystemError(target, "cannot move it aside as");
    return target;
}

bool RecordFile::TryBackup(const Decoder& decode) const {
    const fs::path backup = BackupPath();
    std::error_code ec;
    if (fs::symlink_status(backup, ec).type() == fs::file_type::not_found)
        return false;
    try {
        // A backup is only ever a file this game wrote: a link there is not read through.
        decode(engine::BoundedFile::Read(backup, kMaxBytes, engine::BoundedFile::Links::Refuse));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{}: the backup cannot be read either: {}", backup.string(), e.what());
        return false;
    }
}

RecordFile::LoadResult RecordFile::Load(const Decoder& decode) const {
    RemoveLeftovers();
    std::error_code ec;
    if (fs::symlink_status(path_, ec).type() == fs::file_type::not_found) {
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
