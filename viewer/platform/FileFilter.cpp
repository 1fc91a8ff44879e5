#include "platform/FileFilter.h"

namespace q8 {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FileFilterRow> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilterRow> rows;
    const std::vector<std::string> fields = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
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

}  // namespace q8
