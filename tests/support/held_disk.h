#pragma once
// The disk at its slowest, for writers on a thread of their own: while held, each write stops
// at its start until the test lets go, and what was written is noted in order.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace facet::test {

class HeldDisk {
  public:
    // Called by a write on its thread: counts its start, waits while the disk is held, then
    // notes `what`.
    void Write(std::string what);
    // Returns once `n` writes have started.
    void WaitForStart(int n);
    void Hold(bool held);
    std::vector<std::string> written();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int started_ = 0;
    std::vector<std::string> written_;
};

}  // namespace facet::test
