// SPDX-License-Identifier: MIT
/* Cyrillic-aware case folding, comparison and CP866 to CP1251 conversion on
 * 8-bit strings. Nothing here allocates. */
#ifndef Q82_ZSTR32_H
#define Q82_ZSTR32_H

#include <stddef.h>

extern const unsigned char rus_up[33];
extern const unsigned char rus_dn[33];
extern const unsigned char OEM2ANSI_Nice[128];

int z_tolower(int c);
int z_charicmp(int a, int b);
int z_stricmp(const char *s, const char *t);
/* `from` and `to` may be the same buffer; len 0 converts up to and including
 * the terminating zero. */
void z_OemToAnsi(const char *from, char *to, size_t len);

#endif
