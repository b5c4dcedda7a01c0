/*
 * Checks the integer expressions that scripts write inside braces: their values, the exact message
 * of each error, the nesting limit, the substitution into a text and the reading of a number from
 * a displayed text. The tests that evaluate names share one constant table of values and call the
 * static functions directly, with no driver or engine. Errors arrive as ScriptExpression::Error,
 * and the column in a message counts from 1.
 */
#include "engine/testing/ScriptExpression.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::ScriptExpression;

// Constant and shared by the tests, so their order does not matter. The name n2 shows that digits
// are allowed after the first letter.
const ScriptExpression::Values values{{"price", 24}, {"cash", 2040}, {"n2", 7}};

struct ValueCase {
    const char* text;
    int64_t value;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ValueCase.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.text;
}

class ExpressionValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExpressionValues, EvaluateWithPrecedenceAndTruncation)
{
    EXPECT_EQ(ScriptExpression::Evaluate(GetParam().text, values), GetParam().value);
}

// Division cuts towards zero: -7/2 is -3, not -4. Equal operators group from the left: 10-4-3 is 3
// and not 9, and 100/10/5 is 2 and not 50.
INSTANTIATE_TEST_SUITE_P(ScriptExpression, ExpressionValues,
                         ::testing::Values(ValueCase{"price*10", 240}, ValueCase{" 1 + 2 * 3 ", 7},
                                           ValueCase{"(1+2)*3", 9},
                                           ValueCase{"cash-price*10", 1800},
                                           ValueCase{"cash/price", 85}, ValueCase{"-7/2", -3},
                                           ValueCase{"--n2", 7}, ValueCase{"10-4-3", 3},
                                           ValueCase{"100/10/5", 2}));

struct ErrorCase {
    const char* text;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.text;
}

class ExpressionErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionErrors, SayWhatStoppedThem)
{
    try {
        ScriptExpression::Evaluate(GetParam().text, values);
        // FAIL records the failure and returns; it is reached only when Evaluate did not throw.
        FAIL() << "no error for " << GetParam().text;
    } catch (const ScriptExpression::Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// An unexpected character is reported at its own column, while a failed operation is reported just
// past its right operand: "price/0" has 7 characters, so the column is 8. The last case builds the
// smallest int64 value and divides it by -1, which gives 2 to the power 63, one more than the type
// can hold.
INSTANTIATE_TEST_SUITE_P(
    ScriptExpression, ExpressionErrors,
    ::testing::Values(ErrorCase{"total*2", "no value named 'total'"},
                      ErrorCase{"price/0", "in \"price/0\" at column 8: division by zero"},
                      ErrorCase{"(1+2", "in \"(1+2\" at column 5: ')' expected"},
                      ErrorCase{"1 2", "in \"1 2\" at column 3: unexpected '2'"},
                      ErrorCase{"", "in \"\" at column 1: a value expected"},
                      ErrorCase{"3+%", "in \"3+%\" at column 3: unexpected '%'"},
                      ErrorCase{"9223372036854775808",
                                "in \"9223372036854775808\" at column 19: a number too large"},
                      ErrorCase{"9223372036854775807+1",
                                "in \"9223372036854775807+1\" at column 22: the result is too "
                                "large"},
                      ErrorCase{"-9223372036854775807-2",
                                "in \"-9223372036854775807-2\" at column 23: the result is too "
                                "large"},
                      ErrorCase{"4294967296*4294967296",
                                "in \"4294967296*4294967296\" at column 22: the result is too "
                                "large"},
                      ErrorCase{"(-9223372036854775807-1)/-1",
                                "in \"(-9223372036854775807-1)/-1\" at column 28: the result is "
                                "too large"}));

// Each parenthesis or minus is a call: a long run of them must end in a message, not in a
// stack overflow.
TEST(ScriptExpression, NestingPastTheLimitIsRefused)
{
    struct Case {
        std::string text;
        bool refused;
    };
    // MaxDepth parentheses are already refused and one fewer passes, which pins the limit from
    // both sides. The 100,000 minus signs are an even number, so the value would be 1 if they were
    // accepted.
    const Case cases[] = {
        {std::string(100000, '(') + "1" + std::string(100000, ')'), true},
        {std::string(100000, '-') + "1", true},
        {std::string(ScriptExpression::MaxDepth, '(') + "1" +
             std::string(ScriptExpression::MaxDepth, ')'),
         true},
        {std::string(ScriptExpression::MaxDepth - 1, '(') + "1" +
             std::string(ScriptExpression::MaxDepth - 1, ')'),
         false},
    };
    for (const Case& c : cases) {
        try {
            // In a refused case the throw skips both checks; if the text is accepted after all,
            // the next line reports it.
            EXPECT_EQ(ScriptExpression::Evaluate(c.text, values), 1) << c.text.size();
            EXPECT_FALSE(c.refused) << c.text.size() << " characters accepted";
        } catch (const ScriptExpression::Error& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos);
        }
    }
}

TEST(ScriptExpression, SubstituteReplacesEveryBracedExpressionAndRefusesAnOpenOne)
{
    // With price 24 and cash 2040 the first expression gives 240 and the second 2040 - 240 = 1800;
    // the text around them stays as it is.
    EXPECT_EQ(ScriptExpression::Substitute("合计 ¥${price*10}，余 ${cash - price*10}", values),
              "合计 ¥240，余 1800");
    // The space between dollar sign and brace means no expression starts here. The name x has no
    // value, so evaluating it would have thrown.
    EXPECT_EQ(ScriptExpression::Substitute("no braces $ {x}", values), "no braces $ {x}");
    EXPECT_THROW(ScriptExpression::Substitute("x ${price", values), ScriptExpression::Error);
}

TEST(ScriptExpression, FirstNumberReadsTheNumberAsTheScreenWritesIt)
{
    // Reading starts at the first number and ends where it does: the comma in 1,240 is taken as
    // grouping, but the slash in 3/40 ends the number at 3.
    EXPECT_EQ(ScriptExpression::FirstNumber("¥24"), 24);
    EXPECT_EQ(ScriptExpression::FirstNumber("最多 85 件"), 85);
    EXPECT_EQ(ScriptExpression::FirstNumber("现金 1,240"), 1240);
    EXPECT_EQ(ScriptExpression::FirstNumber("-13460"), -13460);
    // These bytes are the typographic minus sign, which must count like a hyphen. The literal is
    // split because a hex escape would otherwise take the 5 as another digit.
    EXPECT_EQ(ScriptExpression::FirstNumber("健康 \xE2\x88\x92"
                                            "5"),
              -5);
    EXPECT_EQ(ScriptExpression::FirstNumber("第3/40天"), 3);
    // A text without digits throws instead of giving 0, which could pass for a real value.
    EXPECT_THROW(ScriptExpression::FirstNumber("∞"), ScriptExpression::Error);
}

} // namespace
