// SPDX-License-Identifier: MIT
/* q82-dump FILE [ATTR...]: walks every record of a record file through the
 * library's ReadNextRecord and prints one JSON object per record.
 * ATTR is NAME (a string attribute) or NAME:num (a number attribute); NAME:str
 * is accepted too. Strings are shown in UTF-8. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "cp1251.h"
#include "q82.h"

// VALUE_CHARS is the length passed to the library for each value, and the value buffer holds one
// byte more for the terminator.
enum { VALUE_CHARS = 257, NAME_BYTES = 256, MAX_ATTRS = 64 };

typedef struct {
    char key[NAME_BYTES]; /* as given, UTF-8, without the type suffix */
    char name[NAME_BYTES];
    char value[VALUE_CHARS + 1];
} COLUMN;

static void print_json_string(const char *s, int from_cp1251) {
    putchar('"');
    for (const unsigned char *p = (const unsigned char *)s; *p; ++p) {
        if (*p == '"' || *p == '\\')
            printf("\\%c", *p);
        else if (*p < 0x20)
            printf("\\u%04x", *p);
        else if (*p >= 0x80 && from_cp1251) {
            char u[3];
            fwrite(u, 1, cp1251_to_utf8(*p, u), stdout);
        } else
            putchar(*p);
    }
    putchar('"');
}

static int parse_attr(const char *arg, COLUMN *col, int16_t *type) {
    size_t len = strlen(arg);
    *type = 0;
    // A suffix counts only after a non-empty name, so ":num" on its own is taken as a name; the
    // third-last character tells the suffixes apart, 'n' giving type 1 and 's' type 0.
    if (len > 4 && (strcmp(arg + len - 4, ":num") == 0 || strcmp(arg + len - 4, ":str") == 0)) {
        *type = arg[len - 3] == 'n';
        len -= 4;
    }
    // Parsing fails for an empty name, for a name too long to fit with its terminator, and for a
    // name with no CP1251 form.
    if (len == 0 || len >= sizeof col->key) return 0;
    memcpy(col->key, arg, len);
    col->key[len] = '\0';
    return utf8_to_cp1251(col->key, col->name, sizeof col->name);
}

int main(int argc, char **argv) {
    // These arrays are static, so they start zeroed and stay off the stack.
    static COLUMN cols[MAX_ATTRS];
    static char *names[MAX_ATTRS], *strs[MAX_ATTRS];
    static int16_t types[MAX_ATTRS], lens[MAX_ATTRS], items[MAX_ATTRS];
    static double nums[MAX_ATTRS];
    if (argc < 2 || argc - 2 > MAX_ATTRS) {
        fprintf(stderr, "usage: q82-dump FILE [NAME[:num|:str]...]  (at most %d names)\n", MAX_ATTRS);
        return 2;
    }
    int16_t k = (int16_t)(argc - 2);
    for (int j = 0; j < k; ++j) {
        if (!parse_attr(argv[j + 2], &cols[j], &types[j])) {
            fprintf(stderr, "q82-dump: not an attribute name in CP1251: %s\n", argv[j + 2]);
            return 2;
        }
        names[j] = cols[j].name;
        strs[j] = cols[j].value;
        lens[j] = VALUE_CHARS;
    }

    // The walk variables start at zero and are passed by address on every call, so whatever one
    // call leaves in them feeds the next.
    int16_t maxrlen = 0, oem = 0, ver = 0;
    int32_t attr_seek = 0, record_seek = 0;
    long n = 0;
    while (ReadNextRecord(argv[1], &maxrlen, &oem, &ver, &attr_seek, &record_seek, k, names, types, lens,
                          strs, nums, items)) {
        printf("{\"record\":%ld", ++n);
        for (int j = 0; j < k; ++j) {
            putchar(',');
            print_json_string(cols[j].key, 0);
            putchar(':');
            // An item of 0 prints as null, and so do non-finite numbers, which JSON cannot
            // express.
            if (items[j] == 0 || (types[j] == 1 && !isfinite(nums[j])))
                fputs("null", stdout);
            else if (types[j] == 1)
                printf("%.17g", nums[j]);
            else
                print_json_string(cols[j].value, 1);
        }
        puts("}");
    }
    if (n == 0) {
        fprintf(stderr,
                "q82-dump: %s: no record read (not a readable, writable record file, or no records)\n",
                argv[1]);
        return 1;
    }
    return 0;
}
