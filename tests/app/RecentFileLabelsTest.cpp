// SPDX-License-Identifier: MIT
// The recent-file menu tells entries of the same name apart by their folders.
#include <gtest/gtest.h>

#include "app/RecentFileLabels.h"

namespace q8 {
namespace {

TEST(RecentFileLabels, NamesAloneUnlessTwoShareOne) {
    struct Case {
        std::vector<std::string> paths;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{}, {}},
        {{"/home/u/a/room.q8l", "/home/u/b/hall.q8l"}, {"room.q8l", "hall.q8l"}},
        {{"/home/u/a/room.q8l", "/home/u/b/room.q8l", "/srv/room.q8l", "/home/u/b/hall.q8l"},
         {"room.q8l — ~/a", "room.q8l — ~/b", "room.q8l — /srv", "hall.q8l"}},
        // A folder that merely begins like the home folder is not inside it.
        {{"/home/user/room.q8l", "/home/u/room.q8l"}, {"room.q8l — /home/user", "room.q8l — ~"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentFileLabels(c.paths, "/home/u"), c.labels);
}

}  // namespace
}  // namespace q8
