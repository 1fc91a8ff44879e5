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
std::optional<float> ParseNumber(const std::string& text) {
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

NumEditState CNumEdit::IsValid() const {
    if (text_ == "+" || text_ == "-") return NumEditState::kSign;
    if (text_ == ".") return NumEditState::kValid;
    const auto parsed = ParseNumber(text_);
    if (!parsed) return NumEditState::kNotNumber;
    if (*parsed > maximum_ || !(*parsed >= minimum_)) {
        return NumEditState::kOutOfRange;
    }
    return NumEditState::kValid;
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
    if (typed == U' ') return TypeResult::kSwallowed;
    const std::string before = text_;
    const float remembered = GetValue();
    text_ = textAfter;
    const NumEditState state = IsValid();
    if (state != NumEditState::kOutOfRange && state != NumEditState::kNotNumber) return TypeResult::kAccepted;
    // With a range that admits nothing the old text is the best there is.
    if (!SetValue(remembered)) text_ = before;
    return TypeResult::kRefused;
}

}  // namespace q8
