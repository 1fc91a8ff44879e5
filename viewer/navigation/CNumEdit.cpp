#include "navigation/CNumEdit.h"

#include <charconv>
#include <optional>
#include <system_error>

namespace q8 {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct Parsed {
    float value = 0.0f;
    bool outOfRange = false;  // a number too large for a float
};

// The text read as scanf's "%f" followed by nothing but white space would
// read it, independent of the locale: nothing when it is not such a number.
std::optional<Parsed> ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i < text.size() && text[i] == '+' && (i + 1 == text.size() || text[i + 1] != '-')) ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    Parsed p;
    const auto [end, ec] = std::from_chars(first, last, p.value, std::chars_format::general);
    if (ec == std::errc::invalid_argument || end == first) return std::nullopt;
    for (const char* c = end; c != last; ++c) {
        if (!IsSpace(*c)) return std::nullopt;
    }
    p.outOfRange = ec == std::errc::result_out_of_range;
    return p;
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
    if (parsed->outOfRange || parsed->value > maximum_ || !(parsed->value >= minimum_)) {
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
    return parsed ? parsed->value : 0.0f;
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
