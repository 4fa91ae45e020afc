/*
 * One mutex guards all the state, and one condition variable wakes both writers waiting for
 * release and tests waiting for starts.
 */
#include "support/held_disk.h"

#include <utility>

namespace facet::test {

void HeldDisk::Write(std::string what) {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    // The wait gives up the mutex, so Hold and WaitForStart can run meanwhile.
    changed_.wait(lock, [this] { return !held_; });
    written_.push_back(std::move(what));
}

void HeldDisk::WaitForStart(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= n; });
}

void HeldDisk::Hold(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
    changed_.notify_all();
}

std::vector<std::string> HeldDisk::written() {
    std::lock_guard lock(mutex_);
    return written_;
}

}  // namespace facet::test
