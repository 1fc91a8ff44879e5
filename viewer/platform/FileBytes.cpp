// SPDX-License-Identifier: MIT
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace q8 {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed before the other's is taken; the self-check keeps a
        // self-move from closing its own descriptor.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

UniqueFd OpenRegularFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) return file;
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return UniqueFd();
    if (!S_ISREG(st.st_mode)) {
        // A pipe, device or folder is refused with EINVAL, so callers see a set errno.
        errno = EINVAL;
        return UniqueFd();
    }
    return file;
}

namespace {

template <class ReadOnce>
ssize_t ReadLoop(std::size_t size, ReadOnce readOnce) {
    std::size_t done = 0;
    while (done < size) {
        // readOnce gets the count already read and returns one read's result, so the same loop
        // serves read and pread.
        const ssize_t n = readOnce(done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // End of file stops early; the result can then be shorter than `size`, and -1 means a real
        // error.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

ssize_t ReadFully(int fd, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    return ReadLoop(size, [&](std::size_t done) { return ::read(fd, bytes + done, size - done); });
}

ssize_t ReadFullyAt(int fd, void* buffer, std::size_t size, uint64_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    return ReadLoop(size, [&](std::size_t done) {
        // pread reads at offset plus the count already read and leaves the descriptor's file
        // position untouched.
        return ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    });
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

bool ReadFileBytesAt(int fd, uint64_t offset, std::size_t maxLength, FileBytes& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const auto fileSize = static_cast<uint64_t>(st.st_size);
    if (offset > fileSize) {
        errno = EINVAL;
        return false;
    }
    // For a 1000-byte file at offset 200 with maxLength 500, 500 bytes are read; with no limit,
    // 800. An offset equal to the size gives zero bytes.
    const auto length = static_cast<std::size_t>(std::min<uint64_t>(fileSize - offset, maxLength));
    MallocArray<uint8_t> data = AllocateUninitialised<uint8_t>(length);
    // AllocateUninitialised turns a count of zero into one, so null here means real exhaustion;
    // the length check keeps zero-length reads from failing.
    if (!data && length > 0) {
        errno = ENOMEM;
        return false;
    }
    const ssize_t got = ReadFullyAt(fd, data.get(), length, offset);
    if (got < 0) return false;
    // The file may have shrunk since fstat: keep what arrived.
    out.data = std::move(data);
    out.size = static_cast<std::size_t>(got);
    return true;
}

bool ReadWholeFile(const std::string& path, FileBytes& out) {
    const UniqueFd file = OpenRegularFile(path);
    if (!file) return false;
    FileBytes bytes;
    // The largest size_t stands for no limit. Reading into a local leaves `out` unchanged when the
    // read fails.
    if (!ReadFileBytesAt(file.get(), 0, static_cast<std::size_t>(-1), bytes)) return false;
    out = std::move(bytes);
    return true;
}

}  // namespace q8
