// SPDX-License-Identifier: MIT
#include "app/CExecImageVersion.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifndef Q8_PRODUCT_VERSION
#error "Q8_PRODUCT_VERSION comes from the build"
#endif

namespace q8 {

// Returns a fixed product name, so it is the same for every build and image path.
std::string CExecImageVersion::ProductName() {
    return "Q8Orvi";
}

// The text comes from the Q8_PRODUCT_VERSION macro at build time; the #error above stops any build
// that leaves it undefined.
std::string CExecImageVersion::ProductVersion() {
    return Q8_PRODUCT_VERSION;
}

std::string CExecImageVersion::CompanyName() {
    return "Q8Orvi Applications";
}

std::string CExecImageVersion::LegalCopyright() {
    return "Copyright \u00a9 Q8Orvi Applications";
}

// Gives the image file's birth time where the file system keeps one, otherwise its last
// modification time, both in whole seconds; nullopt when statx fails, as for a missing file.
std::optional<std::time_t> CExecImageVersion::CreationTime() const {
    struct statx info {};
    if (statx(AT_FDCWD, imagePath_.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return std::nullopt;
    // statx leaves STATX_BTIME clear in stx_mask when no birth time is available, so the returned
    // mask decides, not what was requested.
    if (info.stx_mask & STATX_BTIME) return static_cast<std::time_t>(info.stx_btime.tv_sec);
    return static_cast<std::time_t>(info.stx_mtime.tv_sec);
}

}  // namespace q8
