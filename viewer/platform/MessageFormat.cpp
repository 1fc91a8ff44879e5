// SPDX-License-Identifier: MIT
#include "platform/MessageFormat.h"

namespace q8 {

std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string message;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < arguments.size()) {
            // "%1: %2" with "a.txt" and "full" gives "a.txt: full". A "%" before a digit with no
            // matching argument, such as "%3" with two arguments, is copied unchanged.
            message += arguments.begin()[next - '1'];
            ++i;
        } else {
            message += format[i];
        }
    }
    return message;
}

}  // namespace q8
