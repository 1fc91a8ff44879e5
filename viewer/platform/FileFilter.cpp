// SPDX-License-Identifier: MIT
#include "platform/FileFilter.h"

namespace q8 {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        // Empty fields are kept: "a||b" splits into "a", "", "b", and a trailing separator adds a
        // trailing empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<FileFilterRow> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilterRow> rows;
    const std::vector<std::string> fields = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        // "Pictures|*.png;*.jpg||" splits into "Pictures", "*.png;*.jpg", "", "", which gives one
        // row before the empty pair ends parsing.
        if (fields[i].empty() && fields[i + 1].empty()) break;  // the closing "||"
        FileFilterRow row{fields[i], {}};
        for (std::string& pattern : Split(fields[i + 1], ';')) {
            if (pattern.empty()) continue;
            row.patterns.push_back(pattern == "*.*" ? "*" : pattern);
        }
        if (!row.patterns.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

std::string FilterRowLabel(const FileFilterRow& row) {
    const std::string patterns = "(" + Join(row.patterns, ' ') + ")";
    // A text that already shows its patterns stays as is. "Pictures (*.png *.jpg)" is kept,
    // "Pictures" becomes "Pictures (*.png *.jpg)", and an empty text gives "(*.png *.jpg)".
    if (row.text == patterns || EndsWith(row.text, " " + patterns)) return row.text;
    return row.text.empty() ? patterns : row.text + " " + patterns;
}

std::string FilterRowExtension(const FileFilterRow& row) {
    if (row.patterns.empty()) return {};
    const std::string& first = row.patterns.front();
    // Only the first pattern counts, and it must be "*." followed by at least one character. The
    // "*" made from "*.*" yields no extension.
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
    const std::string extension = first.substr(2);
    // "*.png" gives "png" and "*.tar.gz" gives "tar.gz", but a wildcard left in the rest, as in
    // "*.jp?", gives none.
    return extension.find_first_of("*?[") == std::string::npos ? extension : std::string();
}

}  // namespace q8
