#include "Son/Core/Lexer.h"

#include "Son/Core/Grammar.h"
#include "Son/Core/Utf8.h"
#include "Son/Core/Util.h"

namespace Son {
namespace {

std::string PositionText(int32_t line, int32_t column)
{
    return std::to_string(line) + ":" + std::to_string(column);
}

} // namespace

bool Lexer::Execute(std::string_view code)
{
    input = Utf8::IsValid(code) ? std::string(code) : Utf8::Repair(code);
    position = 0;
    line = 1;
    column = 0;
    tokens.clear();
    errors.clear();
    errorCount = 0;
    // Save texts average about four bytes a token; reserving more costs only address space.
    tokens.reserve(input.size() / 3 + 16);
    while (NextToken() != TokenType::EOF_) {
    }
    return errorCount == 0;
}

bool Lexer::CountError()
{
    ++errorCount;
    return errors.size() < errorLimit;
}

void Lexer::Keep(const Token& token)
{
    if (errorCount <= errorTokens) tokens.push_back(token);
}

// Reads one token and records it. Every fixed token is one character long, so only
// strings, identifiers, numbers and characters outside ASCII read ahead.
TokenType Lexer::NextToken()
{
    SkipWhitespace();
    switch (Current()) {
    case 0: return AddToken(TokenType::EOF_, false);
    case '"': return ReadString();
    case ',': return AddToken(TokenType::COMMA, false);
    case ':': return AddToken(TokenType::COLON, false);
    case '[': return AddToken(TokenType::L_BRACKET, false);
    case ']': return AddToken(TokenType::R_BRACKET, false);
    case '{': return AddToken(TokenType::L_BRACE, false);
    case '}': return AddToken(TokenType::R_BRACE, false);
    default:
        if (Util::IsLetter(Current())) return ReadIdentifier();
        if (Util::IsDigit(Current()) || Current() == '-') return ReadNumber();
        return ReadIllegalChar();
    }
}

TokenType Lexer::AddToken(TokenType type, bool doubleChar)
{
    Keep({type, Util::GetTokenToStr(type), line, column});
    // The end of the text is never stepped past, so a run cannot read beyond it.
    if (type == TokenType::EOF_) return type;
    ReadChar();
    if (doubleChar) ReadChar();
    return type;
}

TokenType Lexer::Record(TokenType type, size_t begin, size_t end, int32_t tokenColumn)
{
    const std::string_view literal(input.data() + begin, end - begin);
    if (type == TokenType::ILLEGAL) {
        RecordIllegal(literal, tokenColumn);
    } else {
        Keep({type, literal, line, tokenColumn});
    }
    return type;
}

void Lexer::RecordIllegal(std::string_view literal, int32_t tokenColumn)
{
    if (CountError())
        errors.push_back("In [" + PositionText(line, tokenColumn) + "], Illegal token [" +
                         std::string(literal) + "]");
    Keep({TokenType::ILLEGAL, literal, line, tokenColumn});
}

void Lexer::SkipWhitespace()
{
    while (Grammar::IsWhitespace(Current())) {
        if (Current() == '\n') {
            ++line;
            column = 0;
        }
        ReadChar();
    }
}

// number = ( "-" | digit ) { digit } [ "." { digit } ]
TokenType Lexer::ReadNumber()
{
    const size_t begin = position;
    const int32_t tokenColumn = column;
    do {
        ReadChar();
    } while (Util::IsDigit(Current()));
    if (Current() == '.') {
        do {
            ReadChar();
        } while (Util::IsDigit(Current()));
    }
    return Record(TokenType::NUMBER, begin, position, tokenColumn);
}

// identifier = letter { letter | digit }; only the three keywords are legal.
TokenType Lexer::ReadIdentifier()
{
    const size_t begin = position;
    const int32_t tokenColumn = column;
    do {
        ReadChar();
    } while (Util::IsLetter(Current()) || Util::IsDigit(Current()));
    const std::string_view text(input.data() + begin, position - begin);
    return Record(Util::LookupIdent(text), begin, position, tokenColumn);
}

// string = '"' { any character, a backslash protecting the next one } '"'
// The literal keeps the backslashes; the parser turns them back when it makes the value.
TokenType Lexer::ReadString()
{
    const int32_t tokenColumn = column;
    const size_t begin = position + 1;
    size_t at = begin;
    const char* text = input.data();
    // Columns count UTF-16 code units: a continuation byte adds none, a four-byte lead two.
    size_t continuations = 0;
    size_t fourByteLeads = 0;
    for (;;) {
        const auto ch = static_cast<unsigned char>(text[at]);
        if (ch == '"' || ch == 0) break;
        if (ch == '\\') {
            // Only a quote or a backslash would act differently unprotected.
            const char next = text[at + 1];
            at += next == '"' || next == '\\' ? 2 : 1;
            continue;
        }
        if (ch >= 0x80) {
            continuations += static_cast<size_t>((ch & 0xC0) == 0x80);
            fourByteLeads += static_cast<size_t>(ch >= 0xF0);
        }
        ++at;
    }
    column += static_cast<int32_t>(at - begin - continuations + fourByteLeads) + 1;
    position = at;
    if (text[at] == 0) {
        // The text ended inside the string: report it once and let EOF follow.
        if (CountError())
            errors.push_back("In [" + PositionText(line, tokenColumn) + "], Unterminated string");
        Keep({TokenType::ILLEGAL, std::string_view(text + begin - 1, at - begin + 1), line,
              tokenColumn});
        return TokenType::ILLEGAL;
    }
    Keep({TokenType::STRING, std::string_view(text + begin, at - begin), line, tokenColumn});
    ReadChar();
    return TokenType::STRING;
}

// A character outside the language. Outside the Basic Multilingual Plane it is two UTF-16
// code units and so two illegal tokens; a lone surrogate has no UTF-8 form, so each half
// is shown as U+FFFD.
TokenType Lexer::ReadIllegalChar()
{
    const auto lead = static_cast<unsigned char>(Current());
    const int length = Utf8::SequenceLength(lead);
    if (length == 4) {
        RecordIllegal(Utf8::Replacement, column);
        RecordIllegal(Utf8::Replacement, column + 1);
        position += 4;
        column += 2;
        return TokenType::ILLEGAL;
    }
    RecordIllegal(std::string_view(input.data() + position, static_cast<size_t>(length)), column);
    position += static_cast<size_t>(length);
    ++column;
    return TokenType::ILLEGAL;
}

} // namespace Son
