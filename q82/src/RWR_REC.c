// SPDX-License-Identifier: MIT
/* ReWriteItemID: patches one value entry of the attribute table in place. */
#include "q82.h"

#include "BUFDAT32.h"
#include "Q8SEEK.h"
#include "READREC.h"

typedef struct {
    int32_t item_id;
    const void *val;
} REWRITE;

static int32_t rewrite_on_def(void *ctx, const ATTR_DEF *def, int32_t def_no) {
    (void)def;
    (void)def_no;
    return ((REWRITE *)ctx)->item_id;
}

static int rewrite_on_value(void *ctx, BUFFER_DAT *bd, uint32_t len) {
    /* Only the value's own bytes are written, in one write, so that a failure
     * cannot tear the value nor undo changes to the bytes around it; an entry
     * running past the file's end is not written at all. */
    return story_through(bd, len, ((REWRITE *)ctx)->val) ? WALK_STOP : WALK_FAIL;
}

static int ReWriteItemID1(BUFFER_DAT *bd, int32_t item_id, const void *val) {
    REWRITE rw = {item_id, val};
    static const ATTR_VISITOR visitor = {rewrite_on_def, rewrite_on_value};
    return walk_attr_table(bd, &visitor, &rw) == WALK_STOP;
}

int ReWriteItemID(const char *name, int32_t item_id, const void *val) {
    if (val == NULL || item_id <= 0) return 0;
    BUFFER_DAT bd;
    if (!init_buf(&bd, name, BUF_OLD)) return 0;
    int ok = SeekQ8Head(&bd) && SeekModelHead(&bd) && ReWriteItemID1(&bd, item_id, val);
    return close_buf(&bd) && ok;
}
