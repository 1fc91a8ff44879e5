// SPDX-License-Identifier: MIT
#include "app/RecentFileLabels.h"

#include <algorithm>
#include <filesystem>

namespace q8 {

namespace {

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string ShownFolder(const std::string& path, const std::string& home) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Home is replaced by "~" only at a component boundary: with home "/home/a", "/home/a/x" shows
    // as "~/x", but "/home/ab" is left alone; a home of "/" is never shortened.
    if (!home.empty() && home != "/" && (folder == home || folder.starts_with(home + "/")))
        return "~" + folder.substr(home.size());
    return folder;
}

}  // namespace

// One label per path, in order. A file name that two or more paths share gets its folder added:
// "/a/x.q8l" and "/b/x.q8l" become "x.q8l — /a" and "x.q8l — /b".
std::vector<std::string> RecentFileLabels(const std::vector<std::string>& paths, const std::string& home) {
    std::vector<std::string> labels;
    for (const std::string& path : paths) {
        const std::string name = FileName(path);
        const bool shared = std::count_if(paths.begin(), paths.end(),
                                          [&name](const std::string& p) { return FileName(p) == name; }) > 1;
        labels.push_back(shared ? name + " — " + ShownFolder(path, home) : name);
    }
    return labels;
}

}  // namespace q8
