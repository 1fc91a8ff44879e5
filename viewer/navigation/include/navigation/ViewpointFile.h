// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "navigation/ViewpointList.h"

namespace q8 {

// Viewpoint files (".lvp"): an 88-byte header (magic text with its NUL, zero
// padding, version 1 at 16, record count at 20, reserved zeros) and the
// 144-byte records, element 0 first.
inline constexpr std::size_t kViewpointHeaderSize = 88;
inline constexpr char kViewpointMagic[] = "ORVILVP_V1.0";
inline constexpr int32_t kViewpointVersion = 1;
// Files announcing more viewpoints are read up to this many (144 MiB): no
// list of a view comes near it, and a huge count in a sparse file cannot
// drive the memory up.
inline constexpr std::size_t kMaxViewpoints = std::size_t{1} << 20;

enum class ViewpointFileResult { Ok, CannotOpen, BadFormat };

// Reads the viewpoints of a file held in memory into `out` (replaced only on
// success). The magic is compared as a NUL-terminated string and the version
// is not checked. A header cut short is read as if zeros followed, and a
// count below one gives an empty list; a count beyond the bytes present
// keeps the whole records that are there.
ViewpointFileResult ParseViewpointFile(std::span<const uint8_t> bytes, ViewpointList& out);

// The same from a file, reading no more than the file holds nor more than
// kMaxViewpoints records. A pipe or device is refused without waiting.
ViewpointFileResult ReadViewpointFile(const std::string& path, ViewpointList& out);

// Saves the list atomically (see SaveFileAtomically): a failed save leaves
// any previous file as it was and tells why in `reason`, when given.
bool WriteViewpointFile(const std::string& path, const ViewpointList& list, std::string* reason = nullptr);

}  // namespace q8
