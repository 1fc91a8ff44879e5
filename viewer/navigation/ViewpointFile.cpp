#include "navigation/ViewpointFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// Reads up to `size` bytes; the number read, or -1 on an error.
ssize_t ReadFully(int fd, void* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const void* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, static_cast<const char*>(data) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writing through a symbolic link replaces the file it names, not the link.
std::string ResolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// A new file beside `target`, created with the usual permissions; -1 when
// none can be made.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

ViewpointFileResult ParseViewpointFile(std::span<const uint8_t> bytes, ViewpointList& out) {
    Header header{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
    const auto count = DecodeHeader(header);
    if (!count) return ViewpointFileResult::BadFormat;
    const std::size_t present =
        bytes.size() > kViewpointHeaderSize ? (bytes.size() - kViewpointHeaderSize) / kRecordSize : 0;
    const std::size_t n = std::min(static_cast<std::size_t>(*count), present);
    ViewpointList list(n);
    if (n > 0) std::memcpy(list.data(), bytes.data() + kViewpointHeaderSize, n * kRecordSize);
    out = std::move(list);
    return ViewpointFileResult::Ok;
}

ViewpointFileResult ReadViewpointFile(const std::string& path, ViewpointList& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ViewpointFileResult::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ViewpointFileResult::CannotOpen;
    }
    Header header{};
    ViewpointFileResult result = ViewpointFileResult::CannotOpen;
    const ssize_t headerRead = ReadFully(fd, header.data(), header.size());
    const auto count = headerRead >= 0 ? DecodeHeader(header) : std::nullopt;
    if (headerRead >= 0 && !count) result = ViewpointFileResult::BadFormat;
    if (count) {
        // Never allocate for more records than the file can hold.
        const auto size = static_cast<std::size_t>(st.st_size);
        const std::size_t present =
            size > kViewpointHeaderSize ? (size - kViewpointHeaderSize) / kRecordSize : 0;
        ViewpointList list(std::min(static_cast<std::size_t>(*count), present));
        const ssize_t got = ReadFully(fd, list.data(), list.size() * kRecordSize);
        if (got >= 0) {
            // The file may have shrunk since fstat: keep the whole records read.
            list.resize(static_cast<std::size_t>(got) / kRecordSize);
            out = std::move(list);
            result = ViewpointFileResult::Ok;
        }
    }
    ::close(fd);
    return result;
}

bool WriteViewpointFile(const std::string& path, const ViewpointList& list) {
    if (list.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const std::string target = ResolvedTarget(path);
    std::string tempPath;
    const int fd = CreateTemporaryBeside(target, tempPath);
    if (fd < 0) return false;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
    const Header header = EncodeHeader(list.size());
    bool ok = WriteFully(fd, header.data(), header.size()) &&
              WriteFully(fd, list.data(), list.size() * kRecordSize) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

}  // namespace q8
