// SPDX-License-Identifier: MIT
/* ReadNextRecord: one record per call, the walk's state carried by the caller. */
#include "q82.h"

#include "BUFDAT32.h"
#include "Q8SEEK.h"
#include "READREC.h"

// A negative count is refused. A zero count accepts null arrays because nothing is indexed.
// Otherwise every array must be present, and each string-typed request needs an output buffer,
// because record_on_value writes through str[j] for those.
static int valid_request(const ATTR_REQUEST *req) {
    if (req->count < 0) return 0;
    if (req->count == 0) return 1;
    if (!req->name || !req->type || !req->len || !req->str || !req->num || !req->item) return 0;
    for (int j = 0; j < req->count; ++j)
        if (req->type[j] == ATTR_STRING && req->str[j] == NULL) return 0;
    return 1;
}

/* First call: read the headers and hand their results to the caller. */
static int start_walk(BUFFER_DAT *bd, int16_t *maxrlen, int16_t *oem_flag, int16_t *ver, int32_t *attr_seek) {
    // The order matters: each seeker continues where the previous one left the file, and
    // SeekModelHead sets the process-wide version that SeekAttrToRecords and later table walks
    // test.
    if (!SeekQ8Head(bd) || !SeekModelHead(bd)) return 0;
    *oem_flag = flg_oem;
    *ver = (int16_t)version;
    *attr_seek = get_buf_offset(bd);
    return SeekAttrToRecords(bd, maxrlen);
}

/* Later calls: the caller's values must be ones a first call can have given. */
static int resume_walk(BUFFER_DAT *bd, int16_t maxrlen, int16_t oem_flag, int16_t ver, int32_t attr_seek,
                       int32_t record_seek) {
    // A first call cannot give zero or negative values here: SeekAttrToRecords demands a positive
    // maxrlen, and both the table and the records lie past the headers.
    if (maxrlen <= 0 || attr_seek <= 0 || record_seek <= 0) return 0;
    // Below VERSION_1_10 there is no attribute table, and walk_attr_table would fail anyway.
    if (ver < VERSION_1_10 || ver > WINDOWS_V101) return 0;
    if (!seek_buf(bd, record_seek)) return 0;
    // No header is read on this path, so the globals are restored from the caller's copies; they
    // still hold whatever the last call in the process left.
    flg_oem = oem_flag != 0;
    version = ver;
    return 1;
}

int ReadNextRecord(const char *name, int16_t *maxrlen, int16_t *oem_flag, int16_t *ver, int32_t *attr_seek,
                   int32_t *record_seek, int16_t num_out_attr, char *const *out_attr_name,
                   const int16_t *out_attr_type, const int16_t *out_attr_len, char *const *out_attr_str,
                   double *out_attr_num, int16_t *out_attr_item) {
    const ATTR_REQUEST req = {num_out_attr, out_attr_name, out_attr_type, out_attr_len,
                              out_attr_str, out_attr_num,  out_attr_item};
    if (!maxrlen || !oem_flag || !ver || !attr_seek || !record_seek || !valid_request(&req)) return 0;
    BUFFER_DAT bd;
    if (!init_buf(&bd, name, BUF_OLD)) return 0;
    // A zero *maxrlen marks the first call. After it *maxrlen is positive and selects the resume
    // path, so a caller starts a walk by zeroing it.
    int ok = *maxrlen != 0 ? resume_walk(&bd, *maxrlen, *oem_flag, *ver, *attr_seek, *record_seek)
                           : start_walk(&bd, maxrlen, oem_flag, ver, attr_seek);
    // irec holds one record's item list, so the file's largest record size bounds it.
    unsigned char *irec = ok ? vANew1((size_t)*maxrlen) : NULL;
    // *record_seek is updated as soon as the record's items are read, even if the table walk after
    // it fails.
    ok = irec && ReadNextRecord1(&bd, irec, *maxrlen, *attr_seek, record_seek, &req);
    vDelete(irec);
    close_buf(&bd);
    return ok;
}
