// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace q8 {

// One row of a file dialog's type list.
struct FileFilterRow {
    std::string text;
    std::vector<std::string> patterns;
};

// Splits a classic filter "text|pattern;pattern|text|pattern||" into rows.
// A row without a pattern is dropped; "*.*" becomes "*", since names here
// need no dot.
std::vector<FileFilterRow> ParseFileFilter(const std::string& filter);

// The row as a dialog lists it, "text (pattern pattern)": the patterns are
// added only when the text does not already end with them.
std::string FilterRowLabel(const FileFilterRow& row);

// The extension a name typed without one gets under this row: that of its
// first pattern when it names one (".q8l" of "*.q8l"), else none.
std::string FilterRowExtension(const FileFilterRow& row);

}  // namespace q8
