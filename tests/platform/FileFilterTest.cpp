// SPDX-License-Identifier: MIT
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

// A dialog lists each row's patterns once, and a name typed without
// extension takes the row's own.
TEST(FileFilterTest, RowLabelsShowThePatternsOnceAndGiveTheRowsExtension) {
    struct Case {
        FileFilterRow row;
        std::string label;
        std::string extension;
    };
    const Case cases[] = {
        {{"Библиотеки (*.iml)", {"*.iml"}}, "Библиотеки (*.iml)", "iml"},
        {{"файлы Q8L", {"*q8l"}}, "файлы Q8L (*q8l)", ""},
        {{"All Files", {"*"}}, "All Files (*)", ""},
        {{"Pictures", {"*.jpg", "*.png"}}, "Pictures (*.jpg *.png)", "jpg"},
        {{"Pictures (*.jpg *.png)", {"*.jpg", "*.png"}}, "Pictures (*.jpg *.png)", "jpg"},
        // Text that names other patterns than the row's still gets the row's.
        {{"Среда (*.env)", {"*.env", "*.bak"}}, "Среда (*.env) (*.env *.bak)", "env"},
        {{"Some", {"*.q?l"}}, "Some (*.q?l)", ""},
        {{"", {"*.lvp"}}, "(*.lvp)", "lvp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.text);
        EXPECT_EQ(FilterRowLabel(c.row), c.label);
        EXPECT_EQ(FilterRowExtension(c.row), c.extension);
    }
}

}  // namespace
}  // namespace q8
