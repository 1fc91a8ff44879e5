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
    NumEditState IsValid() const;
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
