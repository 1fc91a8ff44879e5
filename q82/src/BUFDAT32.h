// SPDX-License-Identifier: MIT
/* Buffered file: one 8192-byte window over a file, read ahead and written back
 * lazily. Every file the library touches goes through it. */
#ifndef Q82_BUFDAT32_H
#define Q82_BUFDAT32_H

#include <stddef.h>
#include <stdint.h>

enum { BUF_WINDOW = 8192 };

typedef enum { BUF_NEW = 0, BUF_OLD = 1 } BUFTYPE;

typedef struct {
    int handle;         /* -1 when closed */
    char *buf;          /* the window */
    uint32_t len_buf;   /* valid bytes in the window */
    uint32_t cur_buf;   /* position in the window, never above len_buf */
    uint8_t flg_modify; /* window holds bytes not yet in the file */
    int32_t p_beg;      /* file offset of the window's first byte */
    int32_t len_file;   /* file length, kept up to date by writes */
    char flg_mess_eof;  /* kept zero */
    char flg_no_read;   /* reads advance without copying; kept zero */
    int32_t cur_line;   /* kept zero */
} BUFFER_DAT;

void *vANew1(size_t size);
void vDelete(void *p);

/* Opens `name` for reading and writing; BUF_NEW creates or empties it. Only
 * regular files of at most 2^31-1 bytes are accepted (offsets are 32-bit). */
int init_buf(BUFFER_DAT *bd, const char *name, BUFTYPE regim);
/* Returns `len` when all bytes were delivered, else 0 (also for len 0).
 * A null `data`, or flg_no_read, skips the bytes. */
uint32_t load_data(BUFFER_DAT *bd, uint32_t len, void *data);
int story_data(BUFFER_DAT *bd, uint32_t len, const void *data);
/* Writes `len` bytes at the current offset straight to the file in one write,
 * leaving the rest of the window's bytes in the file alone; the window's copy
 * is updated and the offset advances. 0 when the bytes would pass the file's
 * end or fewer than `len` bytes were written. */
int story_through(BUFFER_DAT *bd, uint32_t len, const void *data);
int flush_buf(BUFFER_DAT *bd);
/* offset -1 means the end of the file. */
int seek_buf(BUFFER_DAT *bd, int32_t offset);
int32_t get_buf_offset(const BUFFER_DAT *bd);
int close_buf(BUFFER_DAT *bd);

/* Creates a new file beside `target` for writing (exclusively, never through a
 * link planted at its name) and opens it as BUF_NEW would; its name goes to
 * `temp_name` (`temp_size` bytes). */
int init_buf_temp(BUFFER_DAT *bd, const char *target, char *temp_name, size_t temp_size);
/* Closes a file made by init_buf_temp, syncs it and renames it over `target`,
 * so that `target` is replaced whole or not at all; the temporary file is
 * removed on failure. */
int commit_buf_temp(BUFFER_DAT *bd, int ok, const char *temp_name, const char *target);

/* Exact reads of the file's little-endian fields; a zero length succeeds. */
int load_exact(BUFFER_DAT *bd, uint32_t len, void *data);
int load_u8(BUFFER_DAT *bd, uint8_t *v);
int load_i16(BUFFER_DAT *bd, int16_t *v);

#endif
