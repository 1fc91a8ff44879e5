// SPDX-License-Identifier: MIT
#include "Q8SEEK.h"

#include <string.h>

#include "ZSTR32.h"

// check_signature and set_version_model set these, or resume_walk restores them, and every later
// conversion and version test reads them.
uint8_t flg_oem;
int version;

/* "Ж-8 фай" in CP1251 */
static const char signature[7] = {'\xC6', '-', '8', ' ', '\xF4', '\xE0', '\xE9'};

void test_to_oem(char *str, size_t len) {
    if (flg_oem) z_OemToAnsi(str, str, len);
}

// A null destination makes load_exact move over len bytes without copying, still failing when
// fewer remain.
static int skip(BUFFER_DAT *bd, uint32_t len) { return load_exact(bd, len, NULL); }

static int check_signature(BUFFER_DAT *bd) {
    char sig[sizeof signature];
    // The file must be longer than the signature, so a file of exactly seven bytes is refused.
    if (bd->len_file <= (int32_t)sizeof sig || !seek_buf(bd, 0) || !load_exact(bd, sizeof sig, sig)) return 0;
    if (memcmp(sig, signature, sizeof sig) == 0) {
        flg_oem = 0;
        return 1;
    }
    // When there is no direct match, the bytes are converted from CP866 and compared again; a
    // match then marks the whole file as CP866.
    z_OemToAnsi(sig, sig, sizeof sig);
    if (memcmp(sig, signature, sizeof sig) != 0) return 0;
    flg_oem = 1;
    return 1;
}

int SeekProperty(BUFFER_DAT *bd, uint8_t *ver, unsigned char *pic) {
    uint8_t flags = 0;
    if (!check_signature(bd) || !load_u8(bd, ver)) return 0;
    // Older property versions carry no flag byte, so flags stays 0 and neither a title nor a
    // picture is expected.
    if (*ver >= PROP_FLAGS_SINCE && !load_u8(bd, &flags)) return 0;
    if (flags & PROP_TITLE) {
        int16_t title_len;
        if (!load_i16(bd, &title_len) || title_len < 0 || title_len > PROP_TITLE_MAX) return 0;
        if (!skip(bd, (uint32_t)title_len)) return 0;
    }
    // Without a picture the call succeeds only when none was asked for, so CreateQ8BMP fails on
    // files with no preview.
    if (!(flags & PROP_PICTURE)) return pic == NULL;
    // One byte is skipped before the 1144 picture bytes.
    return skip(bd, 1) && load_exact(bd, PIC_BYTES, pic);
}

int SeekQ8Head(BUFFER_DAT *bd) {
    uint8_t ver;
    if (!SeekProperty(bd, &ver, NULL)) return 0;
    if (ver >= PROP_FLAGS_SINCE) {
        int16_t extra;
        if (!load_i16(bd, &extra)) return 0;
        // A non-zero field is followed by a block of fixed length that is skipped unread.
        if (extra != 0 && !skip(bd, 324)) return 0;
    }
    return skip(bd, 48);
}

/* Two characters read like atoi: leading blanks, an optional sign, digits up
 * to the first non-digit, none giving 0. */
static int two_char_number(const char c[2]) {
    int i = 0, sign = 1, n = 0;
    while (i < 2 && (c[i] == ' ' || (c[i] >= '\t' && c[i] <= '\r'))) ++i;
    if (i < 2 && (c[i] == '+' || c[i] == '-')) sign = c[i++] == '-' ? -1 : 1;
    for (; i < 2 && c[i] >= '0' && c[i] <= '9'; ++i) n = n * 10 + (c[i] - '0');
    return sign * n;
}

int set_version_model(BUFFER_DAT *bd) {
    char sig[10];
    unsigned char v[2];
    if (!load_exact(bd, sizeof sig, sig) || !load_exact(bd, sizeof v, v)) return 0;
    // This signature is followed by the version as a little-endian 16-bit number: for example,
    // bytes 0x33, 0x35 give 13619, VERSION_1_10.
    if (memcmp(sig, "O_MODEL V1", sizeof sig) == 0) {
        version = (int16_t)(uint16_t)(v[0] | v[1] << 8);
        return version >= START_VERSION && version <= WINDOWS_V101;
    }
    if (memcmp(sig, "WINDOWS V1", sizeof sig) == 0) {
        // Here the two bytes are characters added to VERSION_1_12: " 1" gives 13622, WINDOWS_V101,
        // and "00" or two blanks give VERSION_1_12. Any other result is refused.
        version = VERSION_1_12 + two_char_number((const char *)v);
        return version == VERSION_1_12 || version == WINDOWS_V101;
    }
    return 0;
}

// From VERSION_1_11 on, four more bytes come before the attribute table.
int SeekDosModelHead(BUFFER_DAT *bd) { return version < VERSION_1_11 || skip(bd, 4); }

static int SeekWindowsModelHead(BUFFER_DAT *bd) {
    uint8_t num_field;
    if (!load_u8(bd, &num_field)) return 0;
    // Each field is a 16-bit length followed by that many bytes, and a negative length is
    // malformed.
    for (unsigned i = 0; i < num_field; ++i) {
        int16_t len;
        if (!load_i16(bd, &len) || len < 0 || !skip(bd, (uint32_t)len)) return 0;
    }
    return skip(bd, 12);
}

int SeekModelHead(BUFFER_DAT *bd) {
    if (!set_version_model(bd)) return 0;
    return version <= LAST_DOS_VERSION ? SeekDosModelHead(bd) : SeekWindowsModelHead(bd);
}
