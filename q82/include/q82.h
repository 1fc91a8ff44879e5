// SPDX-License-Identifier: MIT
/* q82: reading and patching the family's record files.
 *
 * Four functions with C linkage. Every integer that the record files hold as a
 * 32-bit "long" is int32_t here. Each call opens its file, works on it and
 * closes it again; nothing stays open between calls.
 *
 * Threads: the library keeps two process-wide values while a call runs (the
 * current file's encoding flag and its model version). Calls from several
 * threads must be serialised by the caller, e.g. with one mutex around every
 * call into q82.
 *
 * Results: 1 for success, 0 for failure. Nothing is printed.
 */
#ifndef Q82_H
#define Q82_H

#include <stdint.h>

#if defined(__GNUC__)
#define Q82_API __attribute__((visibility("default")))
#else
#define Q82_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Reads one record of the record file `name` and fetches the values of the
 * `num_out_attr` attributes named in `out_attr_name`.
 *
 * Walk: set *maxrlen to 0 and call; while the result is 1, use the values and
 * call again, passing maxrlen, oem_flag, ver, attr_seek and record_seek back
 * unchanged. The result 0 means the end of the records or a failure.
 *
 * For attribute j: out_attr_type[j] is 0 (string) or 1 (number); another
 * type matches attributes of that kind, whose values are not returned.
 * out_attr_item[j] receives the running number of the value found, cut to
 * its low 16 bits, or 0 when the record sets no value of that name and type;
 * then out_attr_str[j] and out_attr_num[j] are left untouched. A string value is
 * cut to out_attr_len[j] characters and always terminated, so out_attr_str[j]
 * must hold out_attr_len[j] + 1 bytes. Strings come in CP1251; files written
 * in CP866 are converted. Names compare without regard to case (Cyrillic
 * included). The file must be writable: it is opened for reading and writing. */
Q82_API int ReadNextRecord(const char *name, int16_t *maxrlen, int16_t *oem_flag, int16_t *ver,
                           int32_t *attr_seek, int32_t *record_seek, int16_t num_out_attr,
                           char *const *out_attr_name, const int16_t *out_attr_type,
                           const int16_t *out_attr_len, char *const *out_attr_str, double *out_attr_num,
                           int16_t *out_attr_item);

/* Overwrites, in place, the bytes of the value entry whose running number is
 * `item_id`. The entry keeps its length L; `val` must provide L bytes. Nothing
 * is written unless the entry is found and its bytes lie inside the file; the
 * value's bytes go to the file in one write, and a short write is a failure. */
Q82_API int ReWriteItemID(const char *name, int32_t item_id, const void *val);

/* Looks for a regular file called `name` (a file name, or an fnmatch pattern)
 * in the folder `path` (which ends in "/", or is "" for the current folder),
 * then in its subfolders, depth first, in directory order. Symbolic links to
 * folders are not followed. On success `fullname` receives `path` followed by
 * the subfolders and `name` as given; it must hold 256 bytes. Paths of 256
 * characters or more are refused. */
Q82_API int FindFileInSubDir(const char *path, const char *name, char *fullname);

/* Writes the preview picture stored in the record file `name` to `bmpname` as
 * a 104 x 88 monochrome bitmap of 1470 bytes. The bitmap is written beside
 * `bmpname` and renamed over it: when the record file has no picture or the
 * bitmap cannot be written whole, any file at `bmpname` stays as it was. */
Q82_API int CreateQ8BMP(const char *name, const char *bmpname);

#ifdef __cplusplus
}
#endif

#endif /* Q82_H */
