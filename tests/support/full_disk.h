#pragma once
// A full disk for as long as it lives, for this process only: writing a file beyond `bytes`
// fails with EFBIG as a write to a full disk fails with ENOSPC (the limit on a file's size,
// which even root is held to; the signal it would raise is ignored meanwhile). Pipes and
// terminals are not limited, so the test's own output still flows.

#include <sys/resource.h>

#include <csignal>

namespace facet::test {

class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace facet::test
