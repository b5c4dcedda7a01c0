#pragma once

// Whole-number arithmetic for scripts that check what a screen computed from what it
// showed: "${price*10}" after "read price PATH". Names are values read earlier; the
// operators are + - * / (division truncates toward zero) with parentheses and a leading
// minus. Anything else is refused with the position it stopped at.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class ScriptExpression {
public:
    using Values = std::map<std::string, int64_t, std::less<>>;
    using Texts = std::map<std::string, std::string, std::less<>>;

    // How deep parentheses and minus signs may nest: each level is a call, and a line of
    // nothing but '(' must fail with its line, not overflow the stack.
    static constexpr int MaxDepth = 256;

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The value of `text`; throws Error when it is not a whole expression over `values`.
    static int64_t Evaluate(std::string_view text, const Values& values);
    // `line` with every "${...}" replaced by the value of the expression inside, or by the
    // text kept under that name when it is one of `texts`.
    static std::string Substitute(std::string_view line, const Values& values,
                                  const Texts& texts = {});
    // The first whole number written in `text` ("¥1,240" gives 1240; "−5" gives -5), or
    // throws Error when there is none.
    static int64_t FirstNumber(std::string_view text);

private:
    ScriptExpression(std::string_view text, const Values& values) : text(text), values(values) {}

    // sum := product (("+" | "-") product)*
    int64_t Sum(int depth);
    // product := unary (("*" | "/") unary)*
    int64_t Product(int depth);
    // unary := "-" unary | "(" sum ")" | number | name
    int64_t Unary(int depth);
    int64_t Name();
    int64_t Literal();
    int64_t Checked(int64_t a, char op, int64_t b) const;
    void SkipBlanks();
    bool Take(char c);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string_view text;
    const Values& values;
    size_t at = 0;
};

} // namespace engine
