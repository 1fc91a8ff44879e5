// SPDX-License-Identifier: MIT
#include "navigation/ViewpointFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/AtomicSave.h"
#include "platform/FileBytes.h"

namespace q8 {

namespace {

using Header = std::array<uint8_t, kViewpointHeaderSize>;

constexpr std::size_t kRecordSize = sizeof(_VECTOR_VIEW);

// The announced record count, or nothing when the header is not ours. The
// header is read into a zeroed buffer, so a file cut inside it announces
// what its zeros say; a count below one announces no records.
std::optional<int32_t> DecodeHeader(const Header& header) {
    // strncmp stops at the header's end even when it holds no NUL.
    if (std::strncmp(reinterpret_cast<const char*>(header.data()), kViewpointMagic, sizeof kViewpointMagic) !=
        0) {
        return std::nullopt;
    }
    int32_t count = 0;
    std::memcpy(&count, header.data() + 20, sizeof count);
    return std::max(count, 0);
}

Header EncodeHeader(std::size_t count) {
    Header h{};
    std::memcpy(h.data(), kViewpointMagic, sizeof kViewpointMagic);
    std::memcpy(h.data() + 16, &kViewpointVersion, sizeof kViewpointVersion);
    const auto n = static_cast<int32_t>(count);
    std::memcpy(h.data() + 20, &n, sizeof n);
    return h;
}

}  // namespace

ViewpointFileResult ParseViewpointFile(std::span<const uint8_t> bytes, ViewpointList& out) {
    Header header{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
    const auto count = DecodeHeader(header);
    if (!count) return ViewpointFileResult::BadFormat;
    const std::size_t present =
        bytes.size() > kViewpointHeaderSize ? (bytes.size() - kViewpointHeaderSize) / kRecordSize : 0;
    const std::size_t n = std::min({static_cast<std::size_t>(*count), present, kMaxViewpoints});
    ViewpointList list(n);
    if (n > 0) std::memcpy(list.data(), bytes.data() + kViewpointHeaderSize, n * kRecordSize);
    out = std::move(list);
    return ViewpointFileResult::Ok;
}

ViewpointFileResult ReadViewpointFile(const std::string& path, ViewpointList& out) {
    const UniqueFd file = OpenRegularFile(path);
    if (!file) return ViewpointFileResult::CannotOpen;
    Header header{};
    const ssize_t headerRead = ReadFully(file.get(), header.data(), header.size());
    if (headerRead < 0) return ViewpointFileResult::CannotOpen;
    const auto count = DecodeHeader(header);
    if (!count) return ViewpointFileResult::BadFormat;
    // Never allocate for more records than the file holds, nor beyond the cap.
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return ViewpointFileResult::CannotOpen;
    const auto size = static_cast<uint64_t>(st.st_size);
    const uint64_t present = size > kViewpointHeaderSize ? (size - kViewpointHeaderSize) / kRecordSize : 0;
    ViewpointList list(static_cast<std::size_t>(
        std::min<uint64_t>({static_cast<uint64_t>(*count), present, kMaxViewpoints})));
    const ssize_t got = ReadFully(file.get(), list.data(), list.size() * kRecordSize);
    if (got < 0) return ViewpointFileResult::CannotOpen;
    // The file may have shrunk since fstat: keep the whole records read.
    list.resize(static_cast<std::size_t>(got) / kRecordSize);
    out = std::move(list);
    return ViewpointFileResult::Ok;
}

bool WriteViewpointFile(const std::string& path, const ViewpointList& list, std::string* reason) {
    if (list.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (reason != nullptr) *reason = "слишком много векторов";
        return false;
    }
    const Header header = EncodeHeader(list.size());
    return SaveFileAtomically(
        path,
        [&](int fd) {
            return WriteFully(fd, header.data(), header.size()) &&
                   WriteFully(fd, list.data(), list.size() * kRecordSize);
        },
        reason);
}

}  // namespace q8
