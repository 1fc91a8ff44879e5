// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace q8 {

// The labels of the recent-file menu, one a path: the file's name, and where
// two entries share a name, its folder after it ("room.q8l — ~/a", the home
// folder shown as ~), so that the user can tell them apart.
std::vector<std::string> RecentFileLabels(const std::vector<std::string>& paths, const std::string& home);

}  // namespace q8
