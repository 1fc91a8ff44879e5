// SPDX-License-Identifier: MIT
#include "pictures/FileRange.h"

namespace q8 {

// A failed open returns false without reading; otherwise the result is whatever ReadFileBytesAt
// reports.
bool ReadFileRange(const std::string& path, uint64_t offset, std::size_t maxLength, FileBytes& out) {
    const UniqueFd file = OpenRegularFile(path);
    return file && ReadFileBytesAt(file.get(), offset, maxLength, out);
}

bool CanOpenFile(const std::string& path) {
    // The file is opened only to test it and let go at once.
    return static_cast<bool>(OpenRegularFile(path));
}

}  // namespace q8
