// SPDX-License-Identifier: MIT
/* The attribute table and the records after it. */
#ifndef Q82_READREC_H
#define Q82_READREC_H

#include <stdint.h>

#include "BUFDAT32.h"

enum {
    ATTR_NAME_MAX = 14, /* bytes, terminating zero included */
    ATTR_STR_MAX = 257,
    ATTR_NUM_MAX = 8,
    ATTR_STRING = 0,
    ATTR_NUMBER = 1,
    RECORD_ITEM_SIZE = 8
};

typedef struct {
    char name[ATTR_NAME_MAX + 1]; /* CP1251, always terminated */
    uint8_t type;
} ATTR_DEF;

/* Walking the table numbers every definition and every value entry from 1.
 * on_def sees each definition with its number and returns the number of the
 * value entry it wants from that definition's list (0: none). on_value is
 * called positioned at that entry's `len` bytes and must consume them; it
 * returns WALK_ON, WALK_STOP or WALK_FAIL. */
enum { WALK_FAIL = -1, WALK_END = 0, WALK_ON = 1, WALK_STOP = 2 };

typedef struct {
    int32_t (*on_def)(void *ctx, const ATTR_DEF *def, int32_t def_no);
    int (*on_value)(void *ctx, BUFFER_DAT *bd, uint32_t len);
} ATTR_VISITOR;

/* Walks from the current offset. Returns WALK_END at the table's end,
 * WALK_STOP when on_value stopped it, WALK_FAIL on a malformed or short table
 * or a model version without one. A null visitor only skips. */
int walk_attr_table(BUFFER_DAT *bd, const ATTR_VISITOR *visitor, void *ctx);

/* Skips the attribute table and reads the largest record size, which must be
 * positive. The file is left at the first record. */
int SeekAttrToRecords(BUFFER_DAT *bd, int16_t *maxrlen);

typedef struct {
    int16_t count;
    char *const *name;
    const int16_t *type;
    const int16_t *len;
    char *const *str;
    double *num;
    int16_t *item;
} ATTR_REQUEST;

/* Reads the record at the current offset into `irec` (maxrlen bytes), stores
 * the next record's offset in *record_seek, then walks the table at attr_seek
 * and fills the request. */
int ReadNextRecord1(BUFFER_DAT *bd, unsigned char *irec, int16_t maxrlen, int32_t attr_seek,
                    int32_t *record_seek, const ATTR_REQUEST *req);

#endif
