// Lexes and parses arbitrary bytes, then converts the tree. Nothing may crash, hang or
// leak, and the token list must keep its shape: one EOF at the end, positions moving
// forward, one message per illegal token.
#include "Son/Core/Lexer.h"
#include "Son/Core/Parser.h"
#include "Son/Core/SonError.h"
#include "Son/Core/Util.h"
#include "Son/SonScript/SonUtility.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckTokens(const std::vector<Son::Token>& tokens, bool succeeded, size_t errors)
{
    if (tokens.empty() || tokens.back().Type != Son::TokenType::EOF_) std::abort();
    size_t illegal = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Type == Son::TokenType::ILLEGAL) ++illegal;
        if (i + 1 < tokens.size() && tokens[i].Type == Son::TokenType::EOF_) std::abort();
        if (i == 0) continue;
        const Son::Token& before = tokens[i - 1];
        const bool forward = tokens[i].Line > before.Line ||
                             (tokens[i].Line == before.Line && tokens[i].Column > before.Column);
        if (!forward) std::abort();
    }
    if (illegal != errors || succeeded != (errors == 0)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Son::Lexer lexer;
    const bool lexed = lexer.Execute(text);
    CheckTokens(lexer.GetTokens(), lexed, lexer.GetErrors().size());
    try {
        Son::Parser parser;
        const bool parsed = parser.Execute(lexer.GetTokens());
        if (parsed != parser.GetErrors().empty() || !parser.GetObj()) std::abort();
        Son::Util::ToObject(parser.GetObj());
    } catch (const Son::SonError&) {
        // Raised errors are part of the contract; FromSon turns them into log lines.
    }
    return 0;
}
