#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace q8 {

bool ReadWholeFile(const std::string& path, FileBytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok && errno == 0) errno = EINVAL;
    const auto size = ok ? static_cast<std::size_t>(st.st_size) : 0;
    MallocArray<uint8_t> data = ok ? AllocateUninitialised<uint8_t>(size) : nullptr;
    if (ok && !data) {
        errno = ENOMEM;
        ok = false;
    }
    std::size_t done = 0;
    while (ok && done < size) {
        const ssize_t n = ::read(fd, data.get() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            if (n == 0) errno = EIO;  // the file shrank while being read
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        errno = savedErrno;
        return false;
    }
    out.data = std::move(data);
    out.size = size;
    return true;
}

}  // namespace q8
