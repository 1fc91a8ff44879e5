#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/MallocArray.h"

namespace q8 {

// A whole file read into fresh memory.
struct FileBytes {
    MallocArray<uint8_t> data;
    std::size_t size = 0;
    std::span<const uint8_t> bytes() const { return {data.get(), size}; }
};

// Reads the file at `path`; false (with errno set) when it cannot be read.
bool ReadWholeFile(const std::string& path, FileBytes& out);

}  // namespace q8
