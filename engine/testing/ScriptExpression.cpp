/*
 * Evaluates whole-number expressions by recursive descent and uses them to fill in "${...}" in
 * script lines. Evaluate sets up a parser over the caller's text; Sum calls Product, Product calls
 * Unary, and Unary reads a number, a name or, through Sum again, a part in parentheses. These
 * calls share the cursor `at`, which only moves forward. Failures leave as an Error exception, so
 * a caller gets a complete result or none. FirstNumber stands apart: it picks a number out of
 * screen text without using the grammar.
 */
#include "engine/testing/ScriptExpression.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace engine {
namespace {

bool IsNameStart(char c)
{
    // The cast is needed because std::isalpha is undefined for a negative char, which a UTF-8 byte
    // may be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

int64_t ScriptExpression::Evaluate(std::string_view text, const Values& values)
{
    ScriptExpression e(text, values);
    const int64_t result = e.Sum(0);
    // Sum stops at the first character it cannot use, so anything but blanks left here means the
    // text was not one expression: "2 3" reads 2, then fails on '3'.
    e.SkipBlanks();
    if (e.at != text.size()) e.Fail("unexpected '" + std::string(1, text[e.at]) + "'");
    return result;
}

std::string ScriptExpression::Substitute(std::string_view line, const Values& values,
                                         const Texts& texts)
{
    std::string out;
    size_t from = 0;
    for (size_t open; (open = line.find("${", from)) != std::string_view::npos;) {
        const size_t close = line.find('}', open);
        if (close == std::string_view::npos)
            throw Error("'${' at column " + std::to_string(open + 1) + " is not closed");
        out.append(line.substr(from, open - from));
        const std::string_view inside = line.substr(open + 2, close - open - 2);
        // A kept text wins over a value of the same name, but only when the inside matches its key
        // exactly, blanks included; Evaluate does skip blanks.
        if (const auto text = texts.find(inside); text != texts.end())
            out += text->second;
        else
            out += std::to_string(Evaluate(inside, values));
        // The search goes on in `line`, not in `out`, so a "${" inside an inserted text is not
        // expanded again.
        from = close + 1;
    }
    out.append(line.substr(from));
    return out;
}

// Thousands separators are skipped so a number can be read as the screen writes it; the
// minus sign may be ASCII or the typographic one (U+2212) the screens use.
int64_t ScriptExpression::FirstNumber(std::string_view text)
{
    static constexpr std::string_view minus = "\xE2\x88\x92";
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsDigit(text[i])) continue;
        // The minus must touch the first digit: "- 5" gives 5.
        const bool negative =
            (i >= 1 && text[i - 1] == '-') ||
            (i >= minus.size() && text.substr(i - minus.size(), minus.size()) == minus);
        int64_t value = 0;
        for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i)
            if (text[i] != ',') value = value * 10 + (text[i] - '0');
        return negative ? -value : value;
    }
    throw Error("no number in \"" + std::string(text) + "\"");
}

int64_t ScriptExpression::Sum(int depth)
{
    // Folding into `value` makes equal operators group from the left: 10-2-3 is 8, then 5.
    int64_t value = Product(depth);
    for (;;) {
        if (Take('+'))
            value = Checked(value, '+', Product(depth));
        else if (Take('-'))
            value = Checked(value, '-', Product(depth));
        else
            return value;
    }
}

int64_t ScriptExpression::Product(int depth)
{
    int64_t value = Unary(depth);
    for (;;) {
        if (Take('*')) {
            value = Checked(value, '*', Unary(depth));
        } else if (Take('/')) {
            const int64_t by = Unary(depth);
            if (by == 0) Fail("division by zero");
            // The one quotient that does not fit: the negated minimum is one more than INT64_MAX.
            if (value == INT64_MIN && by == -1) Fail("the result is too large");
            value /= by;
        } else {
            return value;
        }
    }
}

int64_t ScriptExpression::Unary(int depth)
{
    // Each '-' or '(' adds a level, while the loops in Sum and Product pass `depth` on unchanged,
    // so a long flat expression is not limited.
    if (depth >= MaxDepth) Fail("nested deeper than " + std::to_string(MaxDepth) + " levels");
    if (Take('-')) return Checked(0, '-', Unary(depth + 1));
    if (Take('(')) {
        const int64_t value = Sum(depth + 1);
        if (!Take(')')) Fail("')' expected");
        return value;
    }
    SkipBlanks();
    if (at < text.size() && IsDigit(text[at])) return Literal();
    if (at < text.size() && IsNameStart(text[at])) return Name();
    Fail(at < text.size() ? "unexpected '" + std::string(1, text[at]) + "'" : "a value expected");
}

int64_t ScriptExpression::Name()
{
    const size_t from = at;
    while (at < text.size() && (IsNameStart(text[at]) || IsDigit(text[at])))
        ++at;
    const std::string_view name = text.substr(from, at - from);
    const auto it = values.find(name);
    if (it == values.end()) throw Error("no value named '" + std::string(name) + "'");
    return it->second;
}

int64_t ScriptExpression::Literal()
{
    int64_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        const int digit = text[at] - '0';
        // Tested before multiplying, so `value` never overflows. After 922337203685477580 the
        // digit 7 still fits, giving INT64_MAX, and 8 is refused.
        if (value > (INT64_MAX - digit) / 10) Fail("a number too large");
        value = value * 10 + digit;
        ++at;
    }
    return value;
}

// Whole numbers wrap silently in C++, and a check computed from a wrapped value would pass
// or fail for the wrong reason.
int64_t ScriptExpression::Checked(int64_t a, char op, int64_t b) const
{
    int64_t result = 0;
    const bool overflowed = op == '+'   ? __builtin_add_overflow(a, b, &result)
                            : op == '-' ? __builtin_sub_overflow(a, b, &result)
                                        : __builtin_mul_overflow(a, b, &result);
    if (overflowed) Fail("the result is too large");
    return result;
}

void ScriptExpression::SkipBlanks()
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
}

bool ScriptExpression::Take(char c)
{
    // Blanks are consumed even when `c` does not follow; the grammar gives them no meaning.
    SkipBlanks();
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

void ScriptExpression::Fail(const std::string& what) const
{
    throw Error("in \"" + std::string(text) + "\" at column " + std::to_string(at + 1) + ": " +
                what);
}

} // namespace engine
