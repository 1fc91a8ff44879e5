// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace q8 {

// Writes the bytes of a new file through a file descriptor; false on failure.
using FileContentWriter = std::function<bool(int fd)>;

// Saves a file so that it is either complete or not replaced at all: the
// content goes to a temporary file created exclusively beside the target
// (never through a link planted at its name), is synced, renamed over the
// target and the folder synced. A target that is a symbolic link has the file
// it names replaced, keeping the link. An existing target's permissions are
// kept, and one that may not be written (read-only) is refused rather than
// replaced through its folder. Temporary files our own saves left behind when
// killed are removed. On failure `reason`, when given, tells why: the
// system's text for the error.
bool SaveFileAtomically(const std::string& path, const FileContentWriter& write,
                        std::string* reason = nullptr);

// The same for content held in memory.
bool SaveFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                        std::string* reason = nullptr);

// One file of a set saved together.
struct FileToSave {
    std::string path;
    std::vector<uint8_t> bytes;
};

// Saves a set of files that belong together (a model and the files it
// names) each as SaveFileAtomically does, and all or none: every content is
// written to its temporary first, and only when all are written are they
// renamed over their targets. A failure before the renames leaves every
// target as it was; `reason` names the file when it is not the first.
bool SaveFilesAtomically(const std::vector<FileToSave>& files, std::string* reason = nullptr);

// Copies the file at `from` to `to` the same way; a source that cannot be
// read is named in `reason`.
bool CopyFileAtomically(const std::string& from, const std::string& to, std::string* reason = nullptr);

// The user's message for a file that was not written: its path and why.
inline constexpr const char* kSaveFailedFormat = "Не удалось записать файл %1:\n%2";
std::string SaveFailedMessage(const std::string& path, const std::string& reason);

// The prefix our temporary files beside `target` begin with.
std::string TemporaryFilePrefix(const std::string& target);

}  // namespace q8
