/*
 * Turns script text into whole numbers, either the first one written in a widget's text or the
 * result of an expression. Substitute walks a line and hands each "${...}" that names no kept text
 * to Evaluate, which builds a short-lived parser over the view. Sum calls Product and Product
 * calls Unary, so precedence comes from the nesting, and all of them advance the one cursor `at`.
 * Input that cannot be read ends in an Error, not in a partial result.
 */
#include "engine/testing/ScriptExpression.h"

#include <cctype>

namespace engine {
namespace {

// The cast is needed because isalpha is undefined for negative char values, which the bytes of
// UTF-8 text can be.
bool IsNameStart(char c)
{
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
    const int64_t result = e.Sum();
    e.SkipBlanks();
    // Sum stops at the first character it cannot use, so leftovers are refused here: "2 3" reads
    // 2, skips the blank and fails on '3' at column 3.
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
        // Texts are looked up before values, so a name kept as both yields its text.
        if (const auto text = texts.find(inside); text != texts.end())
            out += text->second;
        else
            out += std::to_string(Evaluate(inside, values));
        // The search resumes in the original line, so a "${" inside inserted text is not expanded
        // again.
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
        // The typographic minus is three bytes long, hence the substring comparison; the size
        // checks keep both look-backs inside the text.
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

int64_t ScriptExpression::Sum()
{
    int64_t value = Product();
    for (;;) {
        if (Take('+'))
            value += Product();
        else if (Take('-'))
            value -= Product();
        else
            return value;
    }
}

// Works left to right, truncating at each division: "7/2*2" gives 3, then 6.
int64_t ScriptExpression::Product()
{
    int64_t value = Unary();
    for (;;) {
        if (Take('*')) {
            value *= Unary();
        } else if (Take('/')) {
            const int64_t by = Unary();
            if (by == 0) Fail("division by zero");
            value /= by;
        } else {
            return value;
        }
    }
}

// A minus applies to the next unary alone, so "-7/2" is -7 divided by 2, giving -3, and "2--3"
// gives 5.
int64_t ScriptExpression::Unary()
{
    if (Take('-')) return -Unary();
    if (Take('(')) {
        const int64_t value = Sum();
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
    while (at < text.size() && IsDigit(text[at]))
        value = value * 10 + (text[at++] - '0');
    return value;
}

void ScriptExpression::SkipBlanks()
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
}

bool ScriptExpression::Take(char c)
{
    // Blanks stay consumed even when `c` does not match, which leaves the cursor on the next token
    // for the caller.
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
