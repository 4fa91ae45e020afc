/*
 * Lowers the process's file size limit on construction and puts back the limit and signal handler
 * on destruction.
 */
#include "support/full_disk.h"

namespace facet::test {

FullDisk::FullDisk(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit drops; with the hard limit untouched, the destructor may raise it again
    // without privileges.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace facet::test
