// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace q8 {

// What the text of a numeric edit holds.
enum class NumEditState : int {
    kValid = 0,       // a number within the range, or a lone point being typed
    kOutOfRange = 1,  // a number above the maximum or below the minimum
    kNotNumber = 2,   // empty, not a number, or a number followed by other characters
    kSign = 3,        // a lone sign being typed
};

// Whether a text may stand in the edit while the user works on it.
enum class NumEditInput {
    kAcceptable,    // a value within the range
    kIntermediate,  // still being typed: a lone sign, or a number below a positive minimum
    kInvalid,       // refused: the previous value comes back
};

// An edit box holding one float within [minimum, maximum], shown with three
// decimals, that refuses keystrokes leaving its text out of range or not a
// number. The widget keeps its text equal to `Text()`: it forwards every
// user change through `Type` and shows the text back.
class CNumEdit {
  public:
    enum class TypeResult {
        kSwallowed,  // nothing changes
        kAccepted,   // the new text stands
        kRefused,    // the previous value is back: select the whole text and drop queued keystrokes
    };

    // value + steps × increment, clamped to the range, then SetValue.
    void ChangeAmount(int steps);
    float GetDelta() const { return delta_; }
    void SetDelta(float delta) { delta_ = delta; }
    void GetRange(float& minimum, float& maximum) const;
    void SetRange(float minimum, float maximum);
    NumEditState IsValid() const { return StateOf(text_); }
    NumEditState StateOf(std::string_view text) const;
    // Every way text reaches the edit (keys, paste, drop, input methods) is
    // held to this. A number below the minimum is let stand while typed, so
    // that typing 0.5 over a selected value works with a minimum of 0.1.
    NumEditInput CheckInput(std::string_view text) const;
    // False, text unchanged, for a value outside the range (or NaN).
    bool SetValue(float value);
    // The number in the text; the minimum when the text is not a valid value.
    float GetValue() const;

    const std::string& Text() const { return text_; }
    // Text set by the program, not checked.
    void SetText(std::string text) { text_ = std::move(text); }

    // A user edit: `typed` is the character (Backspace 0x08; 0 for a paste,
    // cut or Delete) and `textAfter` what the edit would hold after it.
    TypeResult Type(char32_t typed, std::string_view textAfter);
    // A character that is dropped without a word, typed or pasted.
    static bool Swallows(char32_t typed) { return typed == U' '; }
    // An edit was refused: the current value comes back in three decimals.
    void Refuse();
    // The text an unfinished `text` settles to when the user leaves the
    // edit: its value (the minimum when it is none) in three decimals.
    std::string Settled(std::string_view text) const;

  private:
    std::string text_;
    float delta_ = 1.0f;
    float minimum_ = -3.4028235e38f;
    float maximum_ = 3.4028235e38f;
};

// The text of `value` with three decimals, in the C locale whatever the
// process locale is.
std::string FormatNumEditValue(float value);

}  // namespace q8
