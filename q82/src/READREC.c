// SPDX-License-Identifier: MIT
#include "READREC.h"

#include <string.h>

#include "Q8SEEK.h"
#include "ZSTR32.h"

// A definition is a name length byte, where 0 ends the table, then the name, a comment that is
// skipped, the type byte and reserved bytes whose count depends on the version.
static int read_attr_def(BUFFER_DAT *bd, ATTR_DEF *def) {
    uint8_t name_len, comment_len;
    if (!load_u8(bd, &name_len)) return WALK_FAIL;
    if (name_len == 0) return WALK_END;
    // At most ATTR_NAME_MAX bytes are read, leaving room in def->name for the terminator written
    // next.
    if (name_len > ATTR_NAME_MAX || !load_exact(bd, name_len, def->name)) return WALK_FAIL;
    def->name[name_len] = '\0';
    // Length 0 converts the whole name with its terminator, so later name comparisons see CP1251
    // text.
    test_to_oem(def->name, 0);
    uint32_t reserved = version >= VERSION_1_11 ? 4 : 3;
    if (!load_u8(bd, &comment_len) || !load_exact(bd, comment_len, NULL) || !load_u8(bd, &def->type) ||
        !load_exact(bd, reserved, NULL))
        return WALK_FAIL;
    return WALK_ON;
}

/* WALK_ON with the entry's length, WALK_END at the end of the list. */
static int read_value_head(BUFFER_DAT *bd, uint32_t *len) {
    uint8_t present;
    int16_t l;
    // Each value entry starts with a presence byte, and a zero byte ends this definition's value
    // list.
    if (!load_u8(bd, &present)) return WALK_FAIL;
    if (present == 0) return WALK_END;
    if (!load_i16(bd, &l) || l < 0) return WALK_FAIL;
    *len = (uint32_t)l;
    return WALK_ON;
}

int walk_attr_table(BUFFER_DAT *bd, const ATTR_VISITOR *visitor, void *ctx) {
    if (version < VERSION_1_10) return WALK_FAIL;
    // i numbers definitions and values in one sequence, so every earlier entry shifts a number.
    // For example, a first definition (1) with two values (2, 3) makes the next definition 4.
    int32_t i = 0;
    for (;;) {
        ATTR_DEF def;
        int r = read_attr_def(bd, &def);
        if (r != WALK_ON) return r;
        ++i;
        // Without a visitor, or when on_def returns 0, every value of this definition is skipped.
        int32_t wanted = visitor && visitor->on_def ? visitor->on_def(ctx, &def, i) : 0;
        uint32_t len;
        while ((r = read_value_head(bd, &len)) == WALK_ON) {
            ++i;
            // Only the entry whose running number equals wanted goes to on_value, and WALK_STOP or
            // a failure from it ends the whole walk at once.
            if (wanted != 0 && i == wanted) {
                r = visitor->on_value(ctx, bd, len);
                if (r != WALK_ON) return r;
            } else if (!load_exact(bd, len, NULL)) {
                return WALK_FAIL;
            }
        }
        // WALK_END here only closes one definition's list, and the loop goes on to the next
        // definition.
        if (r == WALK_FAIL) return WALK_FAIL;
    }
}

int SeekAttrToRecords(BUFFER_DAT *bd, int16_t *maxrlen) {
    int16_t len;
    // Only a table that ended normally counts, and the 16-bit number after it is the largest
    // record size.
    if (walk_attr_table(bd, NULL, NULL) != WALK_END || !load_i16(bd, &len) || len <= 0) return 0;
    *maxrlen = len;
    return 1;
}

// record_on_def picks j and wanted, and record_on_value then writes to that same j. This relies on
// the walk calling on_value only after the on_def of the same definition.
typedef struct {
    const ATTR_REQUEST *req;
    const unsigned char *items;
    int16_t n_items;
    int j;          /* request served by the current definition */
    int32_t wanted; /* running number of the value it wants */
} RECORD_WALK;

static int32_t get_i32(const unsigned char *p) {
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

static int32_t record_on_def(void *ctx, const ATTR_DEF *def, int32_t def_no) {
    RECORD_WALK *w = ctx;
    const ATTR_REQUEST *req = w->req;
    for (w->j = 0; w->j < req->count; ++w->j)
        if (req->name[w->j] && z_stricmp(req->name[w->j], def->name) == 0) break;
    if (w->j == req->count) return 0;
    // item is cleared before the type check, so a matching name with the wrong type reports 0.
    req->item[w->j] = 0;
    if (req->type[w->j] != def->type) return 0;
    /* the first item naming this attribute counts */
    for (int k = 0; k < w->n_items; ++k) {
        const unsigned char *it = w->items + k * RECORD_ITEM_SIZE;
        if (get_i32(it) == def_no) return w->wanted = get_i32(it + 4);
    }
    return 0;
}

static int deliver_string(BUFFER_DAT *bd, uint32_t len, char *out, int16_t out_len) {
    char value[ATTR_STR_MAX + 1];
    // Longer values are refused. Otherwise the value is cut at out_len and at any embedded zero: a
    // 10-byte value with out_len 4 yields 4 bytes plus a terminator, so str[j] needs out_len+1
    // bytes.
    if (len > ATTR_STR_MAX || !load_exact(bd, len, value)) return 0;
    value[len] = '\0';
    size_t cut = out_len > 0 ? (size_t)out_len : 0;
    if (strlen(value) > cut) value[cut] = '\0';
    test_to_oem(value, 0);
    memcpy(out, value, strlen(value) + 1);
    return 1;
}

static int deliver_number(BUFFER_DAT *bd, uint32_t len, double *out) {
    /* A shorter value is taken as the low bytes of the double, the rest zero. */
    unsigned char b[ATTR_NUM_MAX] = {0};
    if (len > ATTR_NUM_MAX || !load_exact(bd, len, b)) return 0;
    uint64_t bits = 0;
    // The bytes are assembled little-endian into 64 bits whatever the host's byte order, so a
    // 2-byte value 0x01, 0x02 gives bits 0x0201.
    for (int k = ATTR_NUM_MAX - 1; k >= 0; --k) bits = bits << 8 | b[k];
    memcpy(out, &bits, sizeof *out);
    return 1;
}

static int record_on_value(void *ctx, BUFFER_DAT *bd, uint32_t len) {
    RECORD_WALK *w = ctx;
    const ATTR_REQUEST *req = w->req;
    int j = w->j;
    int ok;
    if (req->type[j] == ATTR_STRING)
        ok = deliver_string(bd, len, req->str[j], req->len[j]);
    else if (req->type[j] == ATTR_NUMBER)
        ok = deliver_number(bd, len, &req->num[j]);
    else /* other kinds: the value is not returned, only which entry was chosen */
        ok = load_exact(bd, len, NULL);
    if (!ok) return WALK_FAIL;
    req->item[j] = (int16_t)w->wanted; /* the interface carries 16 bits */
    return WALK_ON;
}

int ReadNextRecord1(BUFFER_DAT *bd, unsigned char *irec, int16_t maxrlen, int32_t attr_seek,
                    int32_t *record_seek, const ATTR_REQUEST *req) {
    int16_t n;
    // The record starts with its item count, and n items of 8 bytes must fit the maxrlen buffer.
    if (!load_i16(bd, &n) || n <= 0 || n * RECORD_ITEM_SIZE > maxrlen) return 0;
    if (!load_exact(bd, (uint32_t)(n * RECORD_ITEM_SIZE), irec)) return 0;
    *record_seek = get_buf_offset(bd);
    if (!seek_buf(bd, attr_seek)) return 0;
    // Items are cleared first, so requests whose name never appears report 0.
    for (int j = 0; j < req->count; ++j) req->item[j] = 0;
    RECORD_WALK w = {req, irec, n, 0, 0};
    static const ATTR_VISITOR visitor = {record_on_def, record_on_value};
    return walk_attr_table(bd, &visitor, &w) == WALK_END;
}
