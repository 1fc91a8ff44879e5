// SPDX-License-Identifier: MIT
/* Header seekers of a record file: the property header, the block after it
 * and the model header. They leave the file at the attribute table. */
#ifndef Q82_Q8SEEK_H
#define Q82_Q8SEEK_H

#include <stddef.h>
#include <stdint.h>

#include "BUFDAT32.h"

enum VERSION_MODEL {
    START_VERSION = 13614,
    VERSION_1_5 = 13614,
    VERSION_1_6 = 13615,
    VERSION_1_7 = 13616,
    VERSION_1_8 = 13617,
    VERSION_1_9 = 13618,
    VERSION_1_10 = 13619,
    VERSION_1_11 = 13620,
    VERSION_1_12 = 13621,
    LAST_DOS_VERSION = 13621,
    WINDOWS_V101 = 13622,
    LAST_VERSION = 13623
};

enum {
    PROP_FLAGS_SINCE = 172, /* property versions from here on carry a flag byte */
    PROP_TITLE = 0x02,      /* flag: a title follows */
    PROP_PICTURE = 0x04,    /* flag: a preview picture follows */
    PROP_TITLE_MAX = 79,
    PIC_BYTES = 1144 /* 88 rows of 13 bytes */
};

/* Process-wide state of the file being read: 1 when it is CP866-encoded, and
 * its model version. Callers of the exports serialise their calls. */
extern uint8_t flg_oem;
extern int version;

/* Reads the property header from offset 0 and stores the property version in
 * *ver. With `pic` not null the picture is required and read into it (1144
 * bytes); otherwise it is skipped when present. */
int SeekProperty(BUFFER_DAT *bd, uint8_t *ver, unsigned char *pic);
int SeekQ8Head(BUFFER_DAT *bd);
int set_version_model(BUFFER_DAT *bd);
int SeekModelHead(BUFFER_DAT *bd);
int SeekDosModelHead(BUFFER_DAT *bd);

/* Converts `str` from CP866 to CP1251 in place when the file is CP866; len 0
 * converts up to and including the terminating zero. */
void test_to_oem(char *str, size_t len);

#endif
