// SPDX-License-Identifier: MIT
/* q82.h must compile as C with strict prototypes. */
#include "q82.h"

typedef void (*q82_fn)(void);
q82_fn q82_export_seen_from_c(int i);
q82_fn q82_export_seen_from_c(int i) {
    const q82_fn table[] = {(q82_fn)ReadNextRecord, (q82_fn)ReWriteItemID, (q82_fn)FindFileInSubDir,
                            (q82_fn)CreateQ8BMP};
    return i >= 0 && i < 4 ? table[i] : 0;
}
