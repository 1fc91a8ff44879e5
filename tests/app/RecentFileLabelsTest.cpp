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
        {{"/users/ann/a/room.q8l", "/users/ann/b/hall.q8l"}, {"room.q8l", "hall.q8l"}},
        {{"/users/ann/a/room.q8l", "/users/ann/b/room.q8l", "/archive/room.q8l", "/users/ann/b/hall.q8l"},
         {"room.q8l — ~/a", "room.q8l — ~/b", "room.q8l — /archive", "hall.q8l"}},
        // A folder that merely begins like the home folder is not inside it.
        {{"/users/annabel/room.q8l", "/users/ann/room.q8l"}, {"room.q8l — /users/annabel", "room.q8l — ~"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentFileLabels(c.paths, "/users/ann"), c.labels);
}

}  // namespace
}  // namespace q8
