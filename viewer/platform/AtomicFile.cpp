/*
 * Replaces a file's content by writing it to a temporary beside the target and renaming that over
 * the target. WriteFileAtomically first resolves a symbolic link to the file it names. It then
 * creates the temporary exclusively under a name built from the process id and a counter, and
 * copies the target's permission bits onto it. Finally it writes, syncs, closes and renames it,
 * and any failed step unlinks the temporary. CopyFileAtomically reads the source whole and hands
 * its bytes to the same path.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FileBytes.h"

namespace q8 {

namespace {

bool WriteFully(int fd, const uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        // An interrupted write is retried, while a write of zero bytes counts as failure, so the
        // loop always ends.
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
    if (real == nullptr) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For target "a.txt", process 42 and counter 7 the name is "a.txt.tmp42_7". The counter is
        // shared by every call in the process.
        tempPath = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash moves on to the next name; any other open error returns -1 at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string target = ResolvedTarget(path);
    std::string tempPath;
    const int fd = CreateTemporaryBeside(target, tempPath);
    if (fd < 0) return false;
    // A replaced file keeps its permissions.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
    bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Close runs even after a failed write so the descriptor is released, and a close error fails
    // the save too.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    FileBytes source;
    return ReadWholeFile(from, source) && WriteFileAtomically(to, source.bytes());
}

}  // namespace q8
