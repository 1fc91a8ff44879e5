// SPDX-License-Identifier: MIT
/* CP1251 <-> UTF-8 for the dump's input names and its JSON output. */
#ifndef Q82_DUMP_CP1251_H
#define Q82_DUMP_CP1251_H

#include <stddef.h>

/* Writes the UTF-8 form of CP1251 byte c to out (at most 3 bytes); returns the count. */
size_t cp1251_to_utf8(unsigned char c, char out[3]);
/* Converts zero-terminated UTF-8 `in` to CP1251 in `out` (size `cap`); 0 when a
 * character has no CP1251 form, the input is malformed or it does not fit. */
int utf8_to_cp1251(const char *in, char *out, size_t cap);

#endif
