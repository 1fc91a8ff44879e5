// SPDX-License-Identifier: MIT
#define _POSIX_C_SOURCE 200809L
#include "BUFDAT32.h"

#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// A zero size yields NULL without calling malloc, so callers that treat NULL as failure refuse
// empty allocations too.
void *vANew1(size_t size) { return size ? malloc(size) : NULL; }

void vDelete(void *p) { free(p); }

// Loops over partial writes and retries after EINTR; any other error, or a write of zero bytes,
// returns 0 and may leave part of the data written.
static int write_at(int fd, const char *data, size_t len, int32_t offset) {
    while (len > 0) {
        ssize_t n = pwrite(fd, data, len, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        data += n;
        len -= (size_t)n;
        offset += (int32_t)n;
    }
    return 1;
}

// Retries only after EINTR; a short read is returned as it is, and 0 or a negative result reaches
// the caller.
static ssize_t read_at(int fd, char *data, size_t len, int32_t offset) {
    ssize_t n;
    do {
        n = pread(fd, data, len, offset);
    } while (n < 0 && errno == EINTR);
    return n;
}

int init_buf(BUFFER_DAT *bd, const char *name, BUFTYPE regim) {
    memset(bd, 0, sizeof *bd);
    bd->handle = -1;
    if (name == NULL) return 0;
    // The file is opened read-write even when it is only read; BUF_NEW also creates or truncates
    // it.
    int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | (regim == BUF_NEW ? O_CREAT | O_TRUNC : 0);
    int fd = open(name, flags, 0666);
    if (fd < 0) return 0;
    struct stat st;
    /* Devices and pipes could block or never end. */
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
        close(fd);
        return 0;
    }
    bd->buf = vANew1(BUF_WINDOW);
    if (bd->buf == NULL) {
        close(fd);
        return 0;
    }
    bd->handle = fd;
    // len_file is the size at open; offsets here are int32_t, hence the INT32_MAX limit above.
    bd->len_file = (int32_t)st.st_size;
    return 1;
}

// Copies len bytes out of the window and refills the window from the file as it runs out; it
// returns len, or 0 on a short file. With flg_no_read set the bytes are skipped rather than
// copied. E.g. with 4 bytes left and len 10: 4 are copied, the window moves on, and 6 come from
// the new read.
uint32_t load_data(BUFFER_DAT *bd, uint32_t len, void *data) {
    if (len == 0 || bd->handle < 0) return 0;
    char *out = bd->flg_no_read ? NULL : data;
    uint32_t want = len;
    for (;;) {
        uint32_t held = bd->len_buf - bd->cur_buf;
        if (held >= want) {
            if (out) memcpy(out, bd->buf + bd->cur_buf, want);
            bd->cur_buf += want;
            return len;
        }
        if (out) {
            memcpy(out, bd->buf + bd->cur_buf, held);
            out += held;
        }
        want -= held;
        // A modified window is written out before its buffer is refilled; otherwise those changes
        // would be lost.
        if (!flush_buf(bd)) return 0;
        /* The window is used up to its end (cur_buf never passes len_buf). */
        bd->p_beg += (int32_t)bd->len_buf;
        bd->cur_buf = bd->len_buf = 0;
        ssize_t got = read_at(bd->handle, bd->buf, BUF_WINDOW, bd->p_beg);
        if (got <= 0) return 0;
        bd->len_buf = (uint32_t)got;
    }
}

int load_exact(BUFFER_DAT *bd, uint32_t len, void *data) {
    // A length of 0 succeeds without touching the file, because load_data returns 0 for it.
    return len == 0 || load_data(bd, len, data) == len;
}

int load_u8(BUFFER_DAT *bd, uint8_t *v) { return load_exact(bd, 1, v); }

int load_i16(BUFFER_DAT *bd, int16_t *v) {
    unsigned char b[2];
    if (!load_exact(bd, 2, b)) return 0;
    *v = (int16_t)(uint16_t)(b[0] | b[1] << 8);
    return 1;
}

// Copies into the window at the current position. Each time the window fills, it is written whole
// at p_beg and a fresh window starts after it. E.g. with 3 bytes of room and len 5, 3 bytes
// complete the window, which goes to the file, and 2 bytes start the next one.
int story_data(BUFFER_DAT *bd, uint32_t len, const void *data) {
    if (bd->handle < 0) return 0;
    int32_t at = bd->p_beg + (int32_t)bd->cur_buf;
    if (len > (uint32_t)(INT32_MAX - at)) return 0; /* offsets stay 32-bit */
    const char *in = data;
    while (bd->cur_buf + len > BUF_WINDOW) {
        uint32_t part = BUF_WINDOW - bd->cur_buf;
        memcpy(bd->buf + bd->cur_buf, in, part);
        in += part;
        len -= part;
        if (!write_at(bd->handle, bd->buf, BUF_WINDOW, bd->p_beg)) return 0;
        bd->p_beg += BUF_WINDOW;
        bd->cur_buf = bd->len_buf = 0;
        bd->flg_modify = 0;
        if (bd->len_file < bd->p_beg) bd->len_file = bd->p_beg;
    }
    if (len > 0) {
        memcpy(bd->buf + bd->cur_buf, in, len);
        bd->cur_buf += len;
        if (bd->len_buf < bd->cur_buf) bd->len_buf = bd->cur_buf;
        bd->flg_modify = 1;
    }
    if (bd->len_file < bd->p_beg + (int32_t)bd->cur_buf) bd->len_file = bd->p_beg + (int32_t)bd->cur_buf;
    return 1;
}

// Writes straight to the file at the current position, past the window, and never extends the
// file: with len_file 100, position 90 and len 20 it fails. The window's copy of those bytes is
// then patched, and the position moves past them.
int story_through(BUFFER_DAT *bd, uint32_t len, const void *data) {
    if (bd->handle < 0) return 0;
    int32_t at = get_buf_offset(bd);
    if (len > (uint32_t)(bd->len_file - at)) return 0;
    if (len > 0) {
        ssize_t n;
        do {
            n = pwrite(bd->handle, data, len, at);
        } while (n < 0 && errno == EINTR);
        if (n != (ssize_t)len) return 0;
    }
    /* Keep the window's copy of those bytes in step with the file. */
    for (uint32_t k = 0; k < len; ++k) {
        int64_t w = (int64_t)at + k - bd->p_beg;
        if (w >= 0 && w < (int64_t)bd->len_buf) bd->buf[w] = ((const char *)data)[k];
    }
    return seek_buf(bd, at + (int32_t)len);
}

int flush_buf(BUFFER_DAT *bd) {
    if (!bd->flg_modify) return 1;
    if (!write_at(bd->handle, bd->buf, bd->len_buf, bd->p_beg)) return 0;
    bd->flg_modify = 0;
    return 1;
}

// -1 seeks to the end of the file, and other negatives fail. A target inside the window, its end
// included, only moves cur_buf. Any other target flushes and starts an empty window there. E.g.
// with p_beg 4096 and len_buf 1000, 5000 gives cur_buf 904.
int seek_buf(BUFFER_DAT *bd, int32_t offset) {
    if (bd->handle < 0) return 0;
    if (offset == -1)
        offset = bd->len_file;
    else if (offset < 0)
        return 0;
    if (offset < bd->p_beg || (uint32_t)(offset - bd->p_beg) > bd->len_buf) {
        if (!flush_buf(bd)) return 0;
        bd->p_beg = offset;
        bd->len_buf = 0;
    }
    bd->cur_buf = (uint32_t)(offset - bd->p_beg);
    return 1;
}

int32_t get_buf_offset(const BUFFER_DAT *bd) { return bd->p_beg + (int32_t)bd->cur_buf; }

// Returns 0 if the flush or close() fails, but frees the window and resets the state in every
// case; a second call then only frees NULL and returns 1.
int close_buf(BUFFER_DAT *bd) {
    int result = 1;
    if (bd->handle >= 0) {
        result = flush_buf(bd);
        if (close(bd->handle) != 0) result = 0;
    }
    vDelete(bd->buf);
    memset(bd, 0, sizeof *bd);
    bd->handle = -1;
    return result;
}

/* Removes temporaries of `target` left by writers that died before they
 * could rename or remove them: "<name>.q82tmp-<pid>-<n>" whose process is
 * gone. Those of a living process may still be written, and stay. */
static void remove_stale_temps(const char *target) {
    // E.g. the target "/data/a.q8" gives the folder "/data" and the prefix "a.q8.q82tmp-"; a bare
    // name uses ".", and "/a.q8" uses "/".
    const char *slash = strrchr(target, '/');
    const char *base = slash ? slash + 1 : target;
    size_t folder_len = slash ? (size_t)(slash - target) : 0;
    char *folder = vANew1(folder_len + 2);
    static const char marker[] = ".q82tmp-";
    // sizeof marker counts its terminating zero, so this size holds base, marker and terminator.
    size_t prefix_size = strlen(base) + sizeof marker;
    char *prefix = vANew1(prefix_size);
    DIR *dir = NULL;
    if (folder != NULL && prefix != NULL) {
        if (slash == NULL)
            strcpy(folder, ".");
        else if (folder_len == 0)
            strcpy(folder, "/");
        else {
            memcpy(folder, target, folder_len);
            folder[folder_len] = '\0';
        }
        snprintf(prefix, prefix_size, "%s%s", base, marker);
        dir = opendir(folder);
    }
    if (dir != NULL) {
        size_t prefix_len = strlen(prefix);
        const struct dirent *entry;
        while ((entry = readdir(dir)) != NULL) {
            if (strncmp(entry->d_name, prefix, prefix_len) != 0) continue;
            char *end = NULL;
            long pid = strtol(entry->d_name + prefix_len, &end, 10);
            if (pid <= 0 || end == NULL || *end != '-') continue;
            // Signal 0 only probes: success, or any error other than ESRCH such as EPERM, means
            // the process may exist, so the file stays.
            if (kill((pid_t)pid, 0) == 0 || errno != ESRCH) continue;
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
        closedir(dir);
    }
    vDelete(folder);
    vDelete(prefix);
}

// Creates "<target>.q82tmp-<pid>-<n>" beside the target with O_EXCL, moving to the next counter
// value when a name exists, for at most 100 tries; a name too long for temp_size fails at once.
// The counter is static, so calls must be serialised.
int init_buf_temp(BUFFER_DAT *bd, const char *target, char *temp_name, size_t temp_size) {
    memset(bd, 0, sizeof *bd);
    bd->handle = -1;
    remove_stale_temps(target);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int n = snprintf(temp_name, temp_size, "%s.q82tmp-%ld-%u", target, (long)getpid(), counter++);
        if (n < 0 || (size_t)n >= temp_size) return 0;
        int fd = open(temp_name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return 0;
        }
        bd->buf = vANew1(BUF_WINDOW);
        if (bd->buf == NULL) {
            close(fd);
            unlink(temp_name);
            return 0;
        }
        bd->handle = fd;
        return 1;
    }
    return 0;
}

// ok carries the caller's result in. Data is flushed and fsynced before the rename, and close_buf
// runs in every case; on any failure the temporary is unlinked and the target keeps its old
// contents.
int commit_buf_temp(BUFFER_DAT *bd, int ok, const char *temp_name, const char *target) {
    ok = ok && flush_buf(bd) && fsync(bd->handle) == 0;
    if (!close_buf(bd)) ok = 0;
    ok = ok && rename(temp_name, target) == 0;
    if (!ok) unlink(temp_name);
    return ok;
}
