// SPDX-License-Identifier: MIT
#include "platform/HeadlessPlatform.h"

#include <cstdlib>
#include <iostream>

namespace q8 {

MessageAnswer HeadlessPlatform::ShowMessage(const std::string& text, MessageButtons buttons, MessageKind) {
    // The text goes to standard error, and the answer is the refusing choice, No or Cancel,
    // whenever one is offered.
    std::cerr << text << '\n';
    switch (buttons) {
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

std::optional<std::string> HeadlessPlatform::AskFileName(const FileDialogRequest&) {
    // No dialog can be shown, so no file name is ever chosen.
    return std::nullopt;
}

int HeadlessPlatform::ProfileInt(const std::string& key, int defaultValue) {
    const auto it = settings.find(key);
    if (it == settings.end()) return defaultValue;
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    // strtol reads leading digits, so "12abc" gives 12, while text with no number gives the
    // default.
    return end != it->second.c_str() ? static_cast<int>(value) : defaultValue;
}

std::string HeadlessPlatform::ProfileString(const std::string& key, const std::string& defaultValue) {
    const auto it = settings.find(key);
    return it == settings.end() ? defaultValue : it->second;
}

}  // namespace q8
