// SPDX-License-Identifier: MIT
#include "formats/WrlTokenizer.h"

#include <charconv>
#include <system_error>

namespace q8 {

namespace {

// Commas count as white space, so "1, 2" and "1 2" read alike.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Characters that end a word or a number.
bool IsDelimiter(char c) {
    return IsSpace(c) || c == '#' || c == '"' || c == '{' || c == '}' || c == '[' || c == ']';
}

bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

}  // namespace

// A '#' comment is skipped up to its line break, and the next pass of the loop then skips that
// break.
void WrlTokenizer::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (IsSpace(c)) {
            ++pos_;
        } else if (c == '#') {
            const std::size_t end = text_.find_first_of("\n\r", pos_);
            pos_ = end == std::string_view::npos ? text_.size() : end;
        } else {
            return;
        }
    }
}

// Only white space and comments are consumed. A '+', '-' or '.' marks a Number by its first
// character alone, so TakeFloat or TakeInt may still reject the run.
WrlTokenizer::Kind WrlTokenizer::Peek() {
    SkipSpace();
    if (pos_ >= text_.size()) return Kind::End;
    switch (text_[pos_]) {
        case '{':
            return Kind::OpenBrace;
        case '}':
            return Kind::CloseBrace;
        case '[':
            return Kind::OpenBracket;
        case ']':
            return Kind::CloseBracket;
        case '"':
            return Kind::String;
        default:
            return StartsNumber(text_[pos_]) ? Kind::Number : Kind::Word;
    }
}

// Returns an empty run without moving when it starts on a delimiter.
std::string_view WrlTokenizer::TakeRun() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsDelimiter(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
}

// Returns an empty view at the end of the text. Braces and brackets come back as one-character
// tokens.
std::string_view WrlTokenizer::Take() {
    switch (Peek()) {
        case Kind::End:
            return {};
        case Kind::OpenBrace:
        case Kind::CloseBrace:
        case Kind::OpenBracket:
        case Kind::CloseBracket:
            return text_.substr(pos_++, 1);
        default:
            return TakeRun();
    }
}

// The run is consumed even when parsing fails, and it must convert in full: "1.5e3" passes and
// "1.5x" fails.
bool WrlTokenizer::TakeFloat(float& value) {
    if (Peek() != Kind::Number) return false;
    std::string_view run = TakeRun();
    // A lone "+" is kept, so from_chars rejects it.
    if (run.size() > 1 && run[0] == '+') run.remove_prefix(1);  // from_chars takes no '+'
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    return error == std::errc() && end == run.data() + run.size();
}

bool WrlTokenizer::TakeInt(int32_t& value) {
    if (Peek() != Kind::Number) return false;
    std::string_view run = TakeRun();
    if (run.size() > 1 && run[0] == '+') run.remove_prefix(1);
    int base = 10;
    // "0x1F" is read in base 16. "0x" alone stays in base 10 and fails at the 'x', and "-0x10"
    // reads only "-0", so the length check fails it.
    if (run.size() > 2 && run[0] == '0' && (run[1] == 'x' || run[1] == 'X')) {
        run.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value, base);
    return error == std::errc() && end == run.data() + run.size();
}

// A backslash keeps the next character as it is, so \" adds a quote. An unterminated string
// consumes the rest of the text, returns false and leaves the partial text in value.
bool WrlTokenizer::TakeString(std::string& value) {
    value.clear();
    if (Peek() != Kind::String) return false;
    for (std::size_t i = pos_ + 1; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '"') {
            pos_ = i + 1;
            return true;
        }
        if (c == '\\' && i + 1 < text_.size()) ++i;
        value.push_back(text_[i]);
    }
    pos_ = text_.size();
    return false;
}

// Consumes one token, reading a quoted string whole. It returns false only for an unterminated
// string.
bool WrlTokenizer::Skip() {
    if (Peek() != Kind::String) {
        Take();
        return true;
    }
    std::string ignored;
    return TakeString(ignored);
}

// Reads from the current position without skipping space, up to but not including the line break.
std::string_view WrlTokenizer::TakeLine() {
    const std::size_t start = pos_;
    const std::size_t end = text_.find_first_of("\n\r", pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end;
    return text_.substr(start, pos_ - start);
}

}  // namespace q8
