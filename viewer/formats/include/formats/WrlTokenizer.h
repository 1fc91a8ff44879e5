// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace q8 {

// Splits VRML 97 text into tokens without copying it: words, numbers,
// strings and the four brackets. Commas are white space and '#' starts a
// comment to the end of the line. Numbers are read with std::from_chars, so
// the locale plays no part.
class WrlTokenizer {
  public:
    enum class Kind { End, Word, Number, String, OpenBrace, CloseBrace, OpenBracket, CloseBracket };

    explicit WrlTokenizer(std::span<const uint8_t> bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    // The kind of the next token; it stays unread.
    Kind Peek();
    // Reads a word, a number's text or a bracket as it stands.
    std::string_view Take();
    // Read a number; false when the next token is not one.
    bool TakeFloat(float& value);
    bool TakeInt(int32_t& value);
    // Reads a string without its quotes, with its escapes resolved; false
    // when it has no closing quote.
    bool TakeString(std::string& value);
    // Passes over one token; false for a string without a closing quote.
    bool Skip();

    // Moves past the first line, which holds the header.
    std::string_view TakeLine();

  private:
    void SkipSpace();
    std::string_view TakeRun();

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace q8
