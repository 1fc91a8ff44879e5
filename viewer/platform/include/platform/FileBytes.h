// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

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

// An open file descriptor, closed when it goes.
class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Opens a regular file for reading. Pipes and devices are refused without
// waiting for a writer (errno EINVAL), so a planted FIFO cannot hang a reader.
UniqueFd OpenRegularFile(const std::string& path);

// Reads until `size` bytes arrived or the file ended, retrying interrupted
// reads; the number of bytes read, or -1 on an error.
ssize_t ReadFully(int fd, void* buffer, std::size_t size);
// The same from byte `offset`, leaving the file position alone.
ssize_t ReadFullyAt(int fd, void* buffer, std::size_t size, uint64_t offset);
// Writes all `size` bytes, retrying interrupted writes.
bool WriteFully(int fd, const void* data, std::size_t size);

// Reads the file at `path`; false (with errno set) when it cannot be read.
bool ReadWholeFile(const std::string& path, FileBytes& out);

// Reads at most `maxLength` bytes of an open file from byte `offset`, fewer
// where it ends sooner; false when it cannot be read or allocated.
bool ReadFileBytesAt(int fd, uint64_t offset, std::size_t maxLength, FileBytes& out);

}  // namespace q8
