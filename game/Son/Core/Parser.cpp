#include "Son/Core/Parser.h"

#include "Son/Core/DuplicateKeyError.h"
#include "Son/Core/NumberFormatError.h"
#include "Son/Object/BoolObj.h"
#include "Son/Object/DictObj.h"
#include "Son/Object/ListObj.h"
#include "Son/Object/NullObj.h"
#include "Son/Object/NumberObj.h"
#include "Son/Object/StringObj.h"

#include <charconv>
#include <iterator>

namespace Son {
namespace {

std::string Position(const Token& token)
{
    return std::to_string(token.Line) + ":" + std::to_string(token.Column);
}

std::string WrongTokenMessage(const Token& token)
{
    return Position(token) + " 错误的Token Type:" + std::string(TokenTypeName(token.Type)) +
           " Literal:" + token.Literal;
}

// A float too small to hold rounds to zero; too large, it is no number of the format.
bool Underflows(const std::string& literal)
{
    for (char ch : literal) {
        if (ch == '.') return true;
        if (ch >= '1' && ch <= '9') return false;
    }
    return true;
}

// The backslash protects the next character; "\0" stands for the character with code 0,
// which the lexer would otherwise take for the end of the text.
std::string Unescape(std::string&& literal)
{
    if (literal.find('\\') == std::string::npos) return std::move(literal);
    std::string value;
    value.reserve(literal.size());
    for (size_t at = 0; at < literal.size(); ++at) {
        if (literal[at] == '\\' && at + 1 < literal.size()) {
            ++at;
            value += literal[at] == '0' ? '\0' : literal[at];
        } else {
            value += literal[at];
        }
    }
    return value;
}

} // namespace

bool Parser::Execute(std::vector<Token> tokens)
{
    input = std::move(tokens);
    if (input.empty() || input.back().Type != TokenType::EOF_) {
        input.push_back({TokenType::EOF_, "eof", input.empty() ? 1 : input.back().Line,
                         input.empty() ? 0 : input.back().Column});
    }
    error.clear();
    pending.clear();
    index = 0;
    depth = 0;
    endReported = false;
    obj = ParseObj();
    return error.empty();
}

void Parser::NextToken()
{
    if (index + 1 < input.size()) ++index;
}

// value = null | true | false | number | string | list | dict
ObjPtr Parser::ParseObj()
{
    switch (CurrToken().Type) {
    case TokenType::NULL_: return NullObj::Ins;
    case TokenType::TRUE: return BoolObj::True;
    case TokenType::FALSE: return BoolObj::False;
    case TokenType::NUMBER: return ParseNumber();
    case TokenType::STRING: return ParseString();
    case TokenType::L_BRACKET: return ParseList();
    case TokenType::L_BRACE: return ParseDict();
    default: return WrongToken();
    }
}

// list = "[" { [","] value } "]"
ObjPtr Parser::ParseList()
{
    if (depth == MaxDepth) return ParseTooDeep();
    ++depth;
    const size_t first = pending.size();
    for (;;) {
        NextToken();
        if (At(TokenType::R_BRACKET)) break;
        if (At(TokenType::COMMA)) NextToken();
        if (At(TokenType::EOF_)) {
            ReportUnclosed();
            break;
        }
        pending.push_back(ParseObj());
    }
    auto list = std::make_shared<ListObj>();
    list->Value.assign(std::make_move_iterator(pending.begin() + first),
                       std::make_move_iterator(pending.end()));
    pending.resize(first);
    --depth;
    return list;
}

// dict = "{" { [","] value [":"] value } "}"
ObjPtr Parser::ParseDict()
{
    if (depth == MaxDepth) return ParseTooDeep();
    ++depth;
    auto dict = std::make_shared<DictObj>();
    for (;;) {
        NextToken();
        if (At(TokenType::R_BRACE)) break;
        if (At(TokenType::COMMA)) NextToken();
        if (At(TokenType::EOF_)) {
            ReportUnclosed();
            break;
        }
        const size_t keyIndex = index;
        ObjPtr key = ParseObj();
        NextToken();
        if (At(TokenType::COLON)) NextToken();
        if (At(TokenType::EOF_)) {
            ReportUnclosed();
            break;
        }
        if (!dict->Add(std::move(key), ParseObj())) {
            throw DuplicateKeyError(Position(input[keyIndex]) +
                                    " 重复的键 Literal:" + input[keyIndex].Literal);
        }
    }
    --depth;
    return dict;
}

// The literal has the lexer's number form; it is read as a decimal with a full stop
// whatever the locale, and rounded to the nearest float.
ObjPtr Parser::ParseNumber()
{
    const Token& token = CurrToken();
    const char* begin = token.Literal.data();
    const char* end = begin + token.Literal.size();
    float value = 0.0f;
    const auto [stop, result] = std::from_chars(begin, end, value);
    if (result == std::errc::result_out_of_range && Underflows(token.Literal)) {
        return std::make_shared<NumberObj>(token.Literal[0] == '-' ? -0.0f : 0.0f);
    }
    if (result == std::errc::result_out_of_range) {
        throw NumberFormatError(Position(token) + " 数字超出范围 Literal:" + token.Literal);
    }
    if (result != std::errc() || stop != end) {
        throw NumberFormatError(Position(token) + " 数字格式错误 Literal:" + token.Literal);
    }
    return std::make_shared<NumberObj>(value);
}

ObjPtr Parser::ParseString()
{
    // Each token is read as a value at most once, so its literal can be taken.
    return std::make_shared<StringObj>(Unescape(std::move(CurrToken().Literal)));
}

// Too deep to build: one message, then the whole container is stepped over, its nested
// containers included, so that the rest of the text parses as if it held a null.
ObjPtr Parser::ParseTooDeep()
{
    error.push_back(Position(CurrToken()) + " 嵌套超过512层");
    int open = 0;
    for (;;) {
        const TokenType type = CurrToken().Type;
        if (type == TokenType::L_BRACKET || type == TokenType::L_BRACE) ++open;
        if (type == TokenType::R_BRACKET || type == TokenType::R_BRACE) --open;
        if (open == 0 || type == TokenType::EOF_) return NullObj::Ins;
        NextToken();
    }
}

ObjPtr Parser::WrongToken()
{
    if (At(TokenType::EOF_)) {
        ReportUnclosed();
    } else {
        error.push_back(WrongTokenMessage(CurrToken()));
    }
    return NullObj::Ins;
}

void Parser::ReportUnclosed()
{
    if (endReported) return;
    endReported = true;
    error.push_back(WrongTokenMessage(CurrToken()));
}

} // namespace Son
