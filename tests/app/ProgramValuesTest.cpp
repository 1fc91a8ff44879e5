// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/ProgramValues.h"

namespace q8 {
namespace {

TEST(ProgramValuesTest, AnArgumentIsASecondWordBetweenSpaces) {
    const struct {
        const char* line;
        bool expected;
    } cases[] = {
        {"q8orvi", false},
        {"  q8orvi   ", false},
        {"q8orvi scene.q8l", true},
        {"\"/opt/my viewer/q8orvi\"", true},  // a path with a space counts as two words
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLineHasArgument(c.line), c.expected) << c.line;
}

}  // namespace
}  // namespace q8
