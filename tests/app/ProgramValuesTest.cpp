// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/ProgramValues.h"

namespace q8 {
namespace {

// Checks that both paths in a new ProgramValues start at the program folder and that
// startedWithArgument starts false.
TEST(ProgramValuesTest, PathsStartInTheProgramFolder) {
    const ProgramValues values("/opt/q8orvi");
    EXPECT_EQ(values.currentLibraryPath, "/opt/q8orvi");
    EXPECT_EQ(values.lastDialogPath, "/opt/q8orvi");
    EXPECT_FALSE(values.startedWithArgument);
}

}  // namespace
}  // namespace q8
