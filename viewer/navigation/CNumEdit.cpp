// SPDX-License-Identifier: MIT
#include "navigation/CNumEdit.h"

#include <locale.h>

#include <charconv>
#include <cstdio>
#include <optional>

namespace q8 {

namespace {

// The text scanned with "%f%s": a number when exactly the number converts
// ("%1s" stands for "%s" without its unbounded buffer). The scan runs in the
// C locale, so the point is the decimal separator whatever the process's
// locale is; the thread's locale is put back afterwards. The scan also takes
// hexadecimal numbers ("0x10"), which a decimal edit does not mean.
std::optional<float> ParseNumber(std::string_view view) {
    const std::string text(view);
    if (text.find_first_of("xX") != std::string::npos) return std::nullopt;
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = ::uselocale(cLocale);
    float value = 0.0f;
    char rest[2];
    const int converted = std::sscanf(text.c_str(), "%f%1s", &value, rest);
    ::uselocale(previous);
    if (converted != 1) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatNumEditValue(float value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::fixed, 3);
    return std::string(buffer, r.ptr);
}

void CNumEdit::GetRange(float& minimum, float& maximum) const {
    minimum = minimum_;
    maximum = maximum_;
}

void CNumEdit::SetRange(float minimum, float maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

NumEditState CNumEdit::StateOf(std::string_view text) const {
    if (text == "+" || text == "-") return NumEditState::kSign;
    if (text == ".") return NumEditState::kValid;
    const auto parsed = ParseNumber(text);
    if (!parsed) return NumEditState::kNotNumber;
    if (*parsed > maximum_ || !(*parsed >= minimum_)) {
        return NumEditState::kOutOfRange;
    }
    return NumEditState::kValid;
}

NumEditInput CNumEdit::CheckInput(std::string_view text) const {
    switch (StateOf(text)) {
        case NumEditState::kValid:
            return NumEditInput::kAcceptable;
        case NumEditState::kSign:
            return NumEditInput::kIntermediate;
        case NumEditState::kOutOfRange: {
            const float value = *ParseNumber(text);
            return value >= 0.0f && value < minimum_ ? NumEditInput::kIntermediate : NumEditInput::kInvalid;
        }
        case NumEditState::kNotNumber:
            break;
    }
    return NumEditInput::kInvalid;
}

bool CNumEdit::SetValue(float value) {
    if (!(value >= minimum_ && value <= maximum_)) return false;
    text_ = FormatNumEditValue(value);
    return true;
}

float CNumEdit::GetValue() const {
    if (IsValid() != NumEditState::kValid) return minimum_;
    // A lone point is valid while typing and reads as 0.
    const auto parsed = ParseNumber(text_);
    return parsed.value_or(0.0f);
}

void CNumEdit::ChangeAmount(int steps) {
    float v = GetValue() + static_cast<float>(steps) * delta_;
    if (v > maximum_) {
        v = maximum_;
    } else if (!(v >= minimum_)) {
        v = minimum_;
    }
    SetValue(v);
}

CNumEdit::TypeResult CNumEdit::Type(char32_t typed, std::string_view textAfter) {
    if (Swallows(typed)) return TypeResult::kSwallowed;
    if (CheckInput(textAfter) == NumEditInput::kInvalid) {
        Refuse();
        return TypeResult::kRefused;
    }
    text_ = textAfter;
    return TypeResult::kAccepted;
}

void CNumEdit::Refuse() {
    // With a range that admits nothing the old text is the best there is.
    SetValue(GetValue());
}

std::string CNumEdit::Settled(std::string_view text) const {
    CNumEdit settled = *this;
    settled.text_ = text;
    settled.Refuse();
    return settled.text_;
}

}  // namespace q8
