// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SceneWriter.h"
#include "TempDir.h"
#include "navigation/ViewpointList.h"

namespace q8::test {

// Writes the whole buffer in binary mode, replacing any existing file. The stream is a temporary,
// so it is flushed and closed at the end of the statement, before any later read of the same path.
inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads every byte up to end of file. When the file cannot be opened, the stream is failed and the
// iterator already equals the end one, so the result is an empty buffer.
inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A distinct viewpoint per n, named "vp<n>".
inline _VECTOR_VIEW SampleViewpoint(int n) {
    const double d = n;
    _VECTOR_VIEW v = MakeViewpoint({d, d + 0.25, d + 0.5}, {-d, 0.0, 1.0}, {0.0, 0.0, 1.0},
                                   {30.0 + d, 0.01, 10.0, 0.001 * d, -0.002 * d});
    SetViewpointName(v, "vp" + std::to_string(n));
    return v;
}

inline ViewpointList SampleList(int count) {
    ViewpointList list;
    for (int i = 0; i < count; ++i) list.push_back(SampleViewpoint(i));
    return list;
}

// A viewpoint file as the format lays it out: header, then the records' bytes.
inline Bytes ViewpointFileBytes(const std::string& magic, int32_t count, const ViewpointList& records) {
    ByteWriter w;
    // The header is the magic padded with zero bytes to 16, a 32-bit 1, the count, then 64 zero
    // bytes. The count is written as given and is not taken from records.size(), so a header can
    // claim more or fewer records than follow.
    w.raw(magic).zeros(16 - magic.size()).put(int32_t{1}).put(count).zeros(64);
    for (const _VECTOR_VIEW& v : records) w.put(v);
    return w.bytes();
}

inline bool SameRecords(const ViewpointList& a, const ViewpointList& b) {
    // Compares raw bytes, so name bytes after a NUL and any padding must match too. The empty
    // check keeps memcmp away from the data pointers of empty lists.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

}  // namespace q8::test
