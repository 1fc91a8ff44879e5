// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "navigation/CNumEdit.h"
#include "navigation/CNumSpinCtrl.h"

namespace q8 {
namespace {

using Result = CNumEdit::TypeResult;

// SetValue refuses a value outside the current range, as the tests below show, so the range must
// be set before the value.
CNumEdit Edit(float minimum, float maximum, float value) {
    CNumEdit e;
    e.SetRange(minimum, maximum);
    e.SetValue(value);
    return e;
}

// A lone sign is kSign, and a point alone or an unfinished exponent counts as kValid. Values
// outside -10 ... 100, including NaN and overflow to infinity, are kOutOfRange. Trailing text,
// hexadecimal forms, a decimal comma and a doubled sign are kNotNumber, while surrounding spaces
// are allowed.
TEST(NumEdit, ValidationStates) {
    struct Case {
        const char* text;
        NumEditState state;
    } cases[] = {
        {"", NumEditState::kNotNumber},
        {"+", NumEditState::kSign},
        {"-", NumEditState::kSign},
        {".", NumEditState::kValid},
        {"5", NumEditState::kValid},
        {"5.000", NumEditState::kValid},
        {"-.5", NumEditState::kValid},
        {"+7.", NumEditState::kValid},
        {" 5 ", NumEditState::kValid},
        {"5x", NumEditState::kNotNumber},
        {"abc", NumEditState::kNotNumber},
        {"-.", NumEditState::kNotNumber},
        {"+-5", NumEditState::kNotNumber},
        {"5,5", NumEditState::kNotNumber},
        {"100", NumEditState::kValid},
        {"100.01", NumEditState::kOutOfRange},
        {"-10", NumEditState::kValid},
        {"-10.5", NumEditState::kOutOfRange},
        {"1e50", NumEditState::kOutOfRange},
        {"nan", NumEditState::kOutOfRange},
        // What "%f" reads beyond plain decimals: a number too small for a
        // float reads as 0, an exponent still being typed. Hexadecimal
        // numbers, which it reads too, are no decimal value.
        {"1e-50", NumEditState::kValid},
        {"0x10", NumEditState::kNotNumber},
        {"0X10", NumEditState::kNotNumber},
        {"0x1p8", NumEditState::kNotNumber},
        {"2e", NumEditState::kValid},
        {"2e-", NumEditState::kValid},
        {"2ex", NumEditState::kNotNumber},
        {"-1e50", NumEditState::kOutOfRange},
        {"5 x", NumEditState::kNotNumber},
    };
    // One edit serves every case: SetText replaces the text each time, and the range -10 ... 100
    // makes both "100" and "-10" boundary values.
    CNumEdit e;
    e.SetRange(-10.0f, 100.0f);
    for (const Case& c : cases) {
        e.SetText(c.text);
        EXPECT_EQ(e.IsValid(), c.state) << '"' << c.text << '"';
    }
}

TEST(NumEdit, ValuesShowWithThreeDecimals) {
    CNumEdit e;
    // A new edit steps by 1.
    EXPECT_EQ(e.GetDelta(), 1.0f);
    EXPECT_TRUE(e.SetValue(2.5f));
    EXPECT_EQ(e.Text(), "2.500");
    EXPECT_TRUE(e.SetValue(-0.0625f));
    EXPECT_EQ(e.Text(), "-0.062");  // round half to even, as printf does
    EXPECT_TRUE(e.SetValue(3.4028235e38f));
    EXPECT_EQ(e.Text(), "340282346638528859811704183484516925440.000");

    CNumEdit small = Edit(0.0f, 100.0f, 5.0f);
    // Refused values, whether out of range or NaN, return false and leave both the shown text and
    // the value as they were.
    EXPECT_FALSE(small.SetValue(200.0f));
    EXPECT_FALSE(small.SetValue(std::nanf("")));
    EXPECT_EQ(small.Text(), "5.000");
    EXPECT_EQ(small.GetValue(), 5.0f);
    small.SetText("oops");
    // Text that is not a number reads as the range minimum, here 0.
    EXPECT_EQ(small.GetValue(), 0.0f);  // not a number: the minimum
    small.SetText(".");
    EXPECT_EQ(small.GetValue(), 0.0f);
    small.SetText("0x10");
    EXPECT_EQ(small.GetValue(), 0.0f);
    small.SetText("2e+");  // an exponent being typed reads as the number before it
    EXPECT_EQ(small.GetValue(), 2.0f);
}

// Text and GetValue both use a decimal point whatever LC_NUMERIC is. The saved locale is restored
// before the checks, so a failing check cannot leave the process in the changed locale.
TEST(NumEdit, TextIgnoresTheProcessLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    CNumEdit e;
    e.SetValue(1.5f);
    const std::string text = e.Text();
    e.SetText("2.25");
    const float value = e.GetValue();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "1.500");
    EXPECT_EQ(value, 2.25f);
}

// Type gets the typed character and the text it would produce. Accepted text is kept exactly as
// typed, a space is swallowed and the text is left unchanged, and a refusal shows the previous
// text's value with three decimals. A character of 0 stands for a paste.
TEST(NumEdit, TypingKeepsOnlyUsableText) {
    struct Case {
        const char* what;
        const char* before;
        char32_t typed;
        const char* after;
        Result result;
        const char* shown;
    } cases[] = {
        {"a letter", "5.000", U'x', "5.000x", Result::kRefused, "5.000"},
        {"a space", "5.000", U' ', "5.000 ", Result::kSwallowed, "5.000"},
        {"a digit", "5.000", U'1', "5.0010", Result::kAccepted, "5.0010"},
        {"a sign into empty text", "", U'-', "-", Result::kAccepted, "-"},
        {"a point alone", "", U'.', ".", Result::kAccepted, "."},
        {"Backspace emptying the text", "7", U'\b', "", Result::kRefused, "7.000"},
        {"above the maximum", "50.000", U'0', "500.000", Result::kRefused, "50.000"},
        {"a hexadecimal prefix", "0", U'x', "0x", Result::kRefused, "0.000"},
        {"a paste that is not a number", "50.000", 0, "50.000abc", Result::kRefused, "50.000"},
        // The sign alone is no value: the minimum comes back.
        {"a letter after a sign", "-", U'q', "-q", Result::kRefused, "-10.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNumEdit e;
        e.SetRange(-10.0f, 100.0f);
        e.SetText(c.before);
        EXPECT_EQ(e.Type(c.typed, c.after), c.result);
        EXPECT_EQ(e.Text(), c.shown);
    }
    // With a range that admits nothing the previous text is kept.
    CNumEdit none;
    // A range whose minimum exceeds its maximum admits nothing. A refusal then keeps the raw
    // previous text instead of reformatting it.
    none.SetRange(1.0f, 0.0f);
    none.SetText("abc");
    EXPECT_EQ(none.Type(U'd', "abcd"), Result::kRefused);
    EXPECT_EQ(none.Text(), "abc");
}

// With a positive minimum a smaller number is where typing starts, and the
// edit settles it to a value when the user leaves it.
TEST(NumEdit, TypingTowardsAPositiveMinimum) {
    struct Case {
        const char* text;
        NumEditInput input;
        const char* settled;
    } cases[] = {
        {"0", NumEditInput::kIntermediate, "0.100"},   {"0.0", NumEditInput::kIntermediate, "0.100"},
        {"0.5", NumEditInput::kAcceptable, "0.500"},   {"-", NumEditInput::kIntermediate, "0.100"},
        {"-1", NumEditInput::kInvalid, "0.100"},       {"20", NumEditInput::kInvalid, "0.100"},
        {"abc5.000", NumEditInput::kInvalid, "0.100"}, {"", NumEditInput::kInvalid, "0.100"},
    };
    // With range 0.1 ... 10, "0", "0.0" and "-" count as intermediate, but "-1" and "20" are
    // invalid. Settled gives back an acceptable text with three decimals, and anything else
    // becomes the minimum "0.100".
    const CNumEdit e = Edit(0.1f, 10.0f, 2.0f);
    for (const Case& c : cases) {
        EXPECT_EQ(e.CheckInput(c.text), c.input) << '"' << c.text << '"';
        EXPECT_EQ(e.Settled(c.text), c.settled) << '"' << c.text << '"';
    }
    CNumEdit typed = Edit(0.1f, 10.0f, 2.0f);
    // The intermediate texts "0" and "0." are accepted while typing continues, so the final value
    // is 0.5.
    for (const char* text : {"0", "0.", "0.5"}) EXPECT_EQ(typed.Type(U'0', text), Result::kAccepted) << text;
    EXPECT_EQ(typed.GetValue(), 0.5f);
}

TEST(NumEdit, ChangeAmountStaysInRange) {
    // ChangeAmount adds steps times delta, clamped to the range. From 90, +1 stays at 90, -1 gives
    // 89, and with delta 0.5, -3 gives 87.5. Then -1000 clamps to 1, and garbage reads as 1, so +2
    // gives 1 + 2·0.5 = 2.
    CNumEdit e = Edit(1.0f, 90.0f, 90.0f);
    e.ChangeAmount(1);
    EXPECT_EQ(e.Text(), "90.000");
    e.ChangeAmount(-1);
    EXPECT_EQ(e.Text(), "89.000");
    e.SetDelta(0.5f);
    e.ChangeAmount(-3);
    EXPECT_EQ(e.Text(), "87.500");
    e.ChangeAmount(-1000);
    EXPECT_EQ(e.Text(), "1.000");
    e.SetText("garbage");  // reads as the minimum
    e.ChangeAmount(2);
    EXPECT_EQ(e.Text(), "2.000");
}

TEST(NumSpinCtrl, ForwardsToItsNumericBuddy) {
    CNumSpinCtrl spin;
    // Without a buddy the getters return 0 and DeltaPos still reports true.
    EXPECT_EQ(spin.GetDelta(), 0.0f);  // no buddy: nothing to forward to
    EXPECT_EQ(spin.GetPos(), 0.0f);
    spin.SetPos(3.0f);
    EXPECT_TRUE(spin.DeltaPos(1));

    CNumEdit edit;
    edit.SetText("12");
    // Attaching the buddy replaces its text "12" with "0.000", without taking the spin's earlier
    // SetPos(3).
    spin.SetBuddy(&edit);
    EXPECT_EQ(spin.GetBuddy(), &edit);
    EXPECT_EQ(edit.Text(), "0.000");

    spin.SetRange(-5.0f, 5.0f);
    float lo = 0, hi = 0;
    spin.GetRange(lo, hi);
    EXPECT_EQ(lo, -5.0f);
    EXPECT_EQ(hi, 5.0f);
    spin.SetDelta(0.25f);
    EXPECT_EQ(edit.GetDelta(), 0.25f);
    EXPECT_EQ(spin.GetDelta(), 0.25f);

    spin.SetPos(2.0f);
    // The spin's own position moves by click count, not by value. Two clicks down take it from 500
    // to 498, while the value drops by 2 · 0.25 to 1.5.
    EXPECT_EQ(spin.Position(), 500);
    EXPECT_EQ(edit.Text(), "2.000");
    EXPECT_TRUE(spin.DeltaPos(-2));
    EXPECT_EQ(edit.Text(), "1.500");
    EXPECT_EQ(spin.GetPos(), 1.5f);
    EXPECT_EQ(spin.Position(), 498);
}

// However long the user clicks in one direction, the value keeps changing
// and the control never stops at an end of its own range.
TEST(NumSpinCtrl, OwnPositionNeverReachesAnEnd) {
    for (const int step : {1, -1, 7, -7}) {
        SCOPED_TRACE(step);
        CNumEdit edit;
        CNumSpinCtrl spin;
        spin.SetBuddy(&edit);
        // Even after 1500 clicks in one direction, the own position stays strictly inside
        // kRangeMin ... kRangeMax.
        for (int i = 0; i < 1500; ++i) {
            spin.DeltaPos(step);
            ASSERT_GT(spin.Position(), CNumSpinCtrl::kRangeMin);
            ASSERT_LT(spin.Position(), CNumSpinCtrl::kRangeMax);
        }
        // The buddy starts at 0 with delta 1, so the value ends at 1500 times the step, for
        // example 10500 for a step of 7.
        EXPECT_EQ(edit.GetValue(), static_cast<float>(1500 * step));
    }
}

}  // namespace
}  // namespace q8
