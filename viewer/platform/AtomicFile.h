#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace q8 {

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that a failed write leaves any previous file as it was and no partial file
// behind. A symbolic link at `path` keeps pointing at the replaced file.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Copies the file at `from` to `to` the same way.
bool CopyFileAtomically(const std::string& from, const std::string& to);

}  // namespace q8
