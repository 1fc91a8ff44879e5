// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/MessageFormat.h"

namespace q8 {
namespace {

TEST(MessageFormat, FillsEachPlaceholderOnceFromItsArgument) {
    struct Case {
        const char* format;
        std::initializer_list<std::string_view> arguments;
        const char* message;
    };
    const Case cases[] = {
        {"Ошибка в %1 (%2)!", {"/сцены/a.q8l", "17"}, "Ошибка в /сцены/a.q8l (17)!"},
        // Arguments are taken as they are, even when they look like placeholders.
        {"%1:\n%2", {"100%2 и %1.q8l", "%1"}, "100%2 и %1.q8l:\n%1"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        // A placeholder without its argument and a lone per cent stay.
        {"%1 %3 50% %", {"x"}, "x %3 50% %"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMessage(c.format, c.arguments), c.message) << c.format;
}

}  // namespace
}  // namespace q8
