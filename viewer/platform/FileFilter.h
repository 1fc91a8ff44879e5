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

}  // namespace q8
