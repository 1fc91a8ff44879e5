// SPDX-License-Identifier: MIT
/* CreateQ8BMP: the preview picture of a record file as a monochrome bitmap. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>

#include "BUFDAT32.h"
#include "Q8SEEK.h"
#include "q82.h"

enum {
    PIC_WIDTH = 104,
    PIC_HEIGHT = 88,
    PIC_ROW = 13, /* bytes per picture row, top row first */
    BMP_ROW = 16, /* rows padded to 32 bits, bottom row first */
    FILE_HEADER = 14,
    INFO_HEADER = 40,
    PALETTE = 8,
    PIXELS = PIC_HEIGHT * BMP_ROW
};

static void put16(unsigned char *p, unsigned v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}

static void put32(unsigned char *p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

static int WriteBMP(BUFFER_DAT *bd, const char *bmpname, const unsigned char *pic) {
    unsigned char *pixels = vANew1(PIXELS);
    if (pixels == NULL) return 0;
    memset(pixels, 0, PIXELS);
    for (int r = 0; r < PIC_HEIGHT; ++r)
        memcpy(pixels + (PIC_HEIGHT - 1 - r) * BMP_ROW, pic + r * PIC_ROW, PIC_ROW);

    unsigned char file_header[FILE_HEADER] = {'B', 'M'}; /* size and reserved fields stay 0 */
    put32(file_header + 10, FILE_HEADER + INFO_HEADER + PALETTE);
    unsigned char info[INFO_HEADER] = {0};
    put32(info + 0, INFO_HEADER);
    put32(info + 4, PIC_WIDTH);
    put32(info + 8, PIC_HEIGHT);
    put16(info + 12, 1); /* planes */
    put16(info + 14, 1); /* bits per pixel */
    put32(info + 32, 2); /* colours used */
    put32(info + 36, 2); /* colours important */
    /* index 0 white, index 1 black: a set bit is a black pixel */
    static const unsigned char palette[PALETTE] = {255, 255, 255, 0, 0, 0, 0, 0};

    /* The bitmap is written beside its target and renamed over it: a failed
     * or killed write leaves any old bitmap as it was and no half one. */
    int ok = 0;
    size_t temp_size = strlen(bmpname) + 64;
    char *temp_name = vANew1(temp_size);
    if (temp_name != NULL && init_buf_temp(bd, bmpname, temp_name, temp_size)) {
        ok = story_data(bd, sizeof file_header, file_header) && story_data(bd, sizeof info, info) &&
             story_data(bd, sizeof palette, palette) && story_data(bd, PIXELS, pixels);
        ok = commit_buf_temp(bd, ok, temp_name, bmpname);
    }
    vDelete(temp_name);
    vDelete(pixels);
    return ok;
}

int CreateQ8BMP(const char *name, const char *bmpname) {
    if (bmpname == NULL) return 0;
    unsigned char *pic = vANew1(PIC_BYTES);
    if (pic == NULL) return 0;
    BUFFER_DAT bd;
    int ok = init_buf(&bd, name, BUF_OLD);
    if (ok) {
        uint8_t ver;
        ok = SeekProperty(&bd, &ver, pic);
        close_buf(&bd);
    }
    ok = ok && WriteBMP(&bd, bmpname, pic);
    vDelete(pic);
    return ok;
}
