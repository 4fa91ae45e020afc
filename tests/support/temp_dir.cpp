/*
 * Builds a folder name from process id, counter and random number, so parallel runs do not
 * collide.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <random>
#include <system_error>

#include <unistd.h>

namespace facet::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("facet-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace facet::test
