#include "pictures/FileRange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace q8 {
namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool ReadFileRange(const std::string& path, uint64_t offset, std::size_t maxLength, FileBytes& out) {
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto fileSize = static_cast<uint64_t>(st.st_size);
    if (offset > fileSize) return false;
    const std::size_t length = static_cast<std::size_t>(std::min<uint64_t>(fileSize - offset, maxLength));
    MallocArray<uint8_t> data = AllocateUninitialised<uint8_t>(length);
    if (!data) return false;
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(file.fd, data.get() + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank while being read: keep what arrived
        done += static_cast<std::size_t>(n);
    }
    out.data = std::move(data);
    out.size = done;
    return true;
}

bool CanOpenFile(const std::string& path) {
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    return file.fd >= 0;
}

}  // namespace q8
