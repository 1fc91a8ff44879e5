// SPDX-License-Identifier: MIT
// Lowers the process's file-size limit while it lives, so that writes past
// `bytes` fail (with SIGXFSZ ignored) and the library's failure paths run.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace q82test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace q82test
