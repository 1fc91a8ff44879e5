// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileBytes.h"

namespace q8 {

// Reads up to `maxLength` bytes of the file at `path` from byte `offset`,
// fewer where the file ends sooner. False when the file cannot be read or
// `offset` lies beyond its end.
bool ReadFileRange(const std::string& path, uint64_t offset, std::size_t maxLength, FileBytes& out);

// True when the file at `path` is a regular file that can be opened for
// reading.
bool CanOpenFile(const std::string& path);

}  // namespace q8
