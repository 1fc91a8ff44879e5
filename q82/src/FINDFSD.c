// SPDX-License-Identifier: MIT
/* FindFileInSubDir: a file by name or pattern in a folder tree, the folder
 * itself first, then its subfolders depth first in directory order. */
#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE /* d_type */
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string.h>
#include <sys/stat.h>

#include "BUFDAT32.h"
#include "q82.h"

enum { PATH_MAX_CHARS = 255 }; /* longer paths are refused */

static int is_dir_entry(DIR *dir, const struct dirent *e) {
    struct stat st;
    if (e->d_type != DT_UNKNOWN) return e->d_type == DT_DIR; /* DT_LNK is not followed */
    return fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

static int name_matches(const char *pattern, const char *entry) {
    return strcmp(pattern, entry) == 0 || fnmatch(pattern, entry, 0) == 0;
}

/* Appends `tail` to the path held in buf[0..len); 0 when it would not fit. */
static int append(char *buf, size_t len, const char *tail) {
    size_t t = strlen(tail);
    if (t > PATH_MAX_CHARS - len) return 0;
    memcpy(buf + len, tail, t + 1);
    return 1;
}

/* Only the formed name (folder + `name`) has to fit, not the found file's own. */
static int has_file(DIR *dir, const char *name) {
    struct dirent *e;
    while ((e = readdir(dir)) != NULL) {
        struct stat st;
        if (name_matches(name, e->d_name) && fstatat(dirfd(dir), e->d_name, &st, 0) == 0 &&
            S_ISREG(st.st_mode))
            return 1;
    }
    return 0;
}

/* buf holds the folder (ending in "/", or empty for the current folder). */
static int FindFileInSubDir1(char *buf, const char *name) {
    size_t len = strlen(buf);
    DIR *dir = opendir(len ? buf : ".");
    if (dir == NULL) return 0;
    int found = strlen(name) <= PATH_MAX_CHARS - len && has_file(dir, name);
    if (found) append(buf, len, name);
    struct dirent *e;
    if (!found) rewinddir(dir);
    while (!found && (e = readdir(dir)) != NULL) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        buf[len] = '\0';
        if (!append(buf, len, e->d_name) || !is_dir_entry(dir, e)) continue;
        size_t sub = strlen(buf);
        if (append(buf, sub, "/")) found = FindFileInSubDir1(buf, name);
    }
    closedir(dir);
    if (!found) buf[len] = '\0';
    return found;
}

int FindFileInSubDir(const char *path, const char *name, char *fullname) {
    if (!path || !name || !fullname || !*name || strchr(name, '/')) return 0;
    size_t len = strlen(path);
    if (len > 0 && path[len - 1] != '/') return 0;
    if (len + strlen(name) > PATH_MAX_CHARS) return 0;
    char *buf = vANew1(PATH_MAX_CHARS + 1);
    if (buf == NULL) return 0;
    memcpy(buf, path, len + 1);
    int found = FindFileInSubDir1(buf, name);
    if (found) memcpy(fullname, buf, strlen(buf) + 1);
    vDelete(buf);
    return found;
}
