/*
 * Opens the path, checks the opened descriptor with fstat, then reads into a buffer that may grow
 * to one byte past the limit. That extra byte is how a file over the limit is told from one
 * exactly at it. Failures leave as exceptions, and OpenFile closes the descriptor on those paths
 * as on the normal one.
 */
#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace facet::engine {

namespace {

std::runtime_error Failure(const std::filesystem::path& path, const std::string& what) {
    return std::runtime_error(path.string() + ": " + what);
}

class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

const char* KindName(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISFIFO(mode))
        return "is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    return "is not a regular file";
}

}  // namespace

std::vector<uint8_t> BoundedFile::Read(const std::filesystem::path& path, uintmax_t maxBytes,
                                       Links links) {
    // O_NONBLOCK lets the open of a pipe without a writer return, so the type check below can
    // refuse it. O_NOCTTY keeps a terminal at the name from becoming the process's controlling
    // one, and O_CLOEXEC keeps the descriptor out of programs started by exec.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    OpenFile fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        // With O_NOFOLLOW, open reports a link at the last part of the path as ELOOP.
        if (errno == ELOOP && links == Links::Refuse)
            throw Failure(path, "is a symbolic link, which is not followed here");
        throw Failure(path, std::string("cannot open: ") + std::strerror(errno));
    }
    // Asking the descriptor, not the path, means the file checked is the file read, even if the
    // name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw Failure(path, std::string("cannot inspect: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        throw Failure(path, KindName(st.st_mode));
    const auto tooLarge = [&] {
        return Failure(path, "is larger than " + std::to_string(maxBytes) +
                                 " bytes, more than such a file can be");
    };
    if (static_cast<uintmax_t>(st.st_size) > maxBytes)
        throw tooLarge();
    // A regular file never blocks; reading stops at the limit even if the file is growing.
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // With a limit of 100, a full buffer of 101 bytes proves the file too large. A 10-byte
            // file starts with 11 bytes; if it grows to fill them, the next size is min(101, 11 *
            // 2 + 4096) = 101.
            if (bytes.size() > maxBytes)
                throw tooLarge();
            bytes.resize(
                static_cast<size_t>(std::min<uintmax_t>(maxBytes + 1, bytes.size() * 2 + 4096)));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before any byte was read, so the same read is tried again.
            if (errno == EINTR)
                continue;
            throw Failure(path, std::string("cannot read: ") + std::strerror(errno));
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes)
        throw tooLarge();
    bytes.resize(done);
    return bytes;
}

}  // namespace facet::engine
