#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace q8 {

// Writes the bytes of a new file through a file descriptor; false on failure.
using FileContentWriter = std::function<bool(int fd)>;

// Saves a file so that it is either complete or not replaced at all: the
// content goes to a temporary file created exclusively beside the target
// (never through a link planted at its name), is synced, renamed over the
// target and the folder synced. A target that is a symbolic link has the file
// it names replaced, keeping the link. An existing target's permissions are
// kept. Temporary files our own saves left behind when killed are removed.
bool SaveFileAtomically(const std::string& path, const FileContentWriter& write);

// The same for content held in memory.
bool SaveFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Copies the file at `from` to `to` the same way.
bool CopyFileAtomically(const std::string& from, const std::string& to);

// The prefix our temporary files beside `target` begin with.
std::string TemporaryFilePrefix(const std::string& target);

}  // namespace q8
