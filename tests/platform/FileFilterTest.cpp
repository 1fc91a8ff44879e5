#include <gtest/gtest.h>

#include "platform/FileFilter.h"

namespace q8 {
namespace {

TEST(FileFilterTest, SplitsRowsAndPatterns) {
    const auto rows = ParseFileFilter("Среда сцены (*.env)|*.env|All Files|*.*||");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "Среда сцены (*.env)");
    EXPECT_EQ(rows[0].patterns, std::vector<std::string>{"*.env"});
    // Every file matches, with or without a dot in its name.
    EXPECT_EQ(rows[1].patterns, std::vector<std::string>{"*"});

    const auto several = ParseFileFilter("Pictures|*.jpg;*.png||");
    ASSERT_EQ(several.size(), 1u);
    EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.jpg", "*.png"}));
}

TEST(FileFilterTest, MalformedFiltersGiveOnlyCompleteRows) {
    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter("||").empty());
    EXPECT_TRUE(ParseFileFilter("text without pattern").empty());
    EXPECT_TRUE(ParseFileFilter("Empty||").empty());
    const auto unterminated = ParseFileFilter("Scenes|*.q8l");
    ASSERT_EQ(unterminated.size(), 1u);
    EXPECT_EQ(unterminated[0].patterns, std::vector<std::string>{"*.q8l"});
}

}  // namespace
}  // namespace q8
