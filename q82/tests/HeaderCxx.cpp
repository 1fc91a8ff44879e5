// SPDX-License-Identifier: MIT
// q82.h must compile as C++ and name the same C-linkage functions that C sees.
#include "q82.h"

using q82_fn = void (*)();
extern "C" q82_fn q82_export_seen_from_c(int i);

int main() {
    const q82_fn from_cxx[] = {reinterpret_cast<q82_fn>(&ReadNextRecord), reinterpret_cast<q82_fn>(&ReWriteItemID),
                               reinterpret_cast<q82_fn>(&FindFileInSubDir), reinterpret_cast<q82_fn>(&CreateQ8BMP)};
    for (int i = 0; i < 4; ++i)
        if (from_cxx[i] != q82_export_seen_from_c(i)) return 1;
    return 0;
}
