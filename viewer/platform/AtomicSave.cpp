// SPDX-License-Identifier: MIT
#include "platform/AtomicSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/MessageFormat.h"

namespace q8 {

namespace {

constexpr const char* kTemporaryMarker = ".q8tmp-";
constexpr const char* kReadOnlyReason = "файл только для чтения";

// Records why a save failed, when the caller asked; always false.
bool Fail(std::string* reason, const std::string& text) {
    if (reason != nullptr) *reason = text;
    return false;
}

bool FailWithError(std::string* reason, int error) {
    return Fail(reason, std::generic_category().message(error != 0 ? error : EIO));
}

// A file that exists but may not be written: no write permission for
// anyone (which even the superuser honours here), or none for us.
bool IsReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return (st.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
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

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Removes temporary files of `target` whose saving process is gone. The
// process id sits between the marker and the next '-'.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string prefix = std::filesystem::path(TemporaryFilePrefix(target)).filename().string();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == nullptr || *end != '-') continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// A new file beside `target`, created exclusively; invalid when none can be made.
UniqueFd CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryFilePrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        UniqueFd fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd || errno != EEXIST) return fd;
    }
    return UniqueFd();
}

// Only an I/O error counts: some file systems cannot sync a folder at all.
bool SyncFolder(const std::string& folder) {
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !dir || ::fsync(dir.get()) == 0 || errno != EIO;
}

}  // namespace

std::string TemporaryFilePrefix(const std::string& target) {
    const std::filesystem::path path(target);
    return (path.parent_path() / ("." + path.filename().string() + kTemporaryMarker)).string();
}

namespace {

// A file written to its temporary, waiting to be renamed over its target.
struct PreparedFile {
    std::string target;
    std::string temporary;
};

bool Prepare(const std::string& path, const FileContentWriter& write, PreparedFile& out,
             std::string* reason) {
    const std::string target = ResolvedTarget(path);
    // Renaming over a read-only file would replace it behind its protection.
    if (IsReadOnly(target)) return Fail(reason, kReadOnlyReason);
    RemoveStaleTemporaries(target);
    std::string tempPath;
    UniqueFd fd = CreateTemporaryBeside(target, tempPath);
    if (!fd) return FailWithError(reason, errno);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd.get(), existing.st_mode & 07777);
    errno = 0;
    bool ok = write(fd.get()) && ::fsync(fd.get()) == 0;
    int error = errno;
    if (::close(fd.release()) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return FailWithError(reason, error);
    }
    out = {target, tempPath};
    return true;
}

bool Commit(const PreparedFile& file, std::string* reason) {
    if (::rename(file.temporary.c_str(), file.target.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(file.temporary.c_str());
    return FailWithError(reason, error);
}

}  // namespace

bool SaveFileAtomically(const std::string& path, const FileContentWriter& write, std::string* reason) {
    PreparedFile file;
    if (!Prepare(path, write, file, reason) || !Commit(file, reason)) return false;
    // The rename is durable only once the folder is.
    return SyncFolder(FolderOf(file.target)) || FailWithError(reason, EIO);
}

bool SaveFilesAtomically(const std::vector<FileToSave>& files, std::string* reason) {
    std::vector<PreparedFile> prepared;
    const auto dropPrepared = [&prepared](std::size_t from) {
        for (std::size_t i = from; i < prepared.size(); ++i) ::unlink(prepared[i].temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileToSave& file = files[i];
        std::string why;
        PreparedFile done;
        const auto bytes = std::span<const uint8_t>(file.bytes);
        if (!Prepare(
                file.path, [bytes](int fd) { return WriteFully(fd, bytes.data(), bytes.size()); }, done,
                &why)) {
            dropPrepared(0);
            // The first file is the one the user named; the others are named in the reason.
            return Fail(reason, i == 0 ? why : file.path + ": " + why);
        }
        prepared.push_back(std::move(done));
    }
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        std::string why;
        if (!Commit(prepared[i], &why)) {
            dropPrepared(i + 1);
            return Fail(reason, i == 0 ? why : files[i].path + ": " + why);
        }
    }
    bool synced = true;
    for (const PreparedFile& file : prepared) synced = SyncFolder(FolderOf(file.target)) && synced;
    return synced || FailWithError(reason, EIO);
}

bool SaveFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* reason) {
    return SaveFileAtomically(
        path, [bytes](int fd) { return WriteFully(fd, bytes.data(), bytes.size()); }, reason);
}

bool CopyFileAtomically(const std::string& from, const std::string& to, std::string* reason) {
    FileBytes source;
    if (!ReadWholeFile(from, source))
        return Fail(reason, from + ": " + std::generic_category().message(errno != 0 ? errno : EIO));
    return SaveFileAtomically(to, source.bytes(), reason);
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
    return FormatMessage(kSaveFailedFormat, {path, reason});
}

}  // namespace q8
