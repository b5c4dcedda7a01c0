#include "Son/Core/Parser.h"

#include "Son/Core/DuplicateKeyError.h"
#include "Son/Core/Grammar.h"
#include "Son/Core/NumberFormatError.h"
#include "Son/Core/Util.h"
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
           " Literal:" + std::string(token.Literal);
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
    errorCount = 0;
    leftOut = false;
    quiet = 0;
    pending.clear();
    allocator = ArenaAllocator<IObj>(std::make_shared<Arena>());
    index = 0;
    depth = 0;
    endReported = false;
    obj = ParseObj();
    return errorCount == 0;
}

void Parser::Record(std::string message)
{
    if (quiet > 0) return;
    ++errorCount;
    if (error.size() < errorLimit) error.push_back(std::move(message));
}

void Parser::NextToken()
{
    // The cursor stays on the final EOF however often this is called, so every open container
    // still sees the end.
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
    if (depth == Grammar::MaxDepth) return ParseTooDeep();
    ++depth;
    // Marks where this list's elements begin. In [1,[2,3]] the inner list starts at 1, takes 2 and
    // 3 and cuts pending back to 1, and the outer list then pushes it as its second element.
    const size_t first = pending.size();
    for (;;) {
        NextToken();
        if (At(TokenType::R_BRACKET)) break;
        if (At(TokenType::COMMA)) NextToken();
        if (At(TokenType::EOF_)) {
            ReportEnd();
            break;
        }
        // ParseObj returns before the push happens, so a nested container has already removed its
        // own elements from pending.
        pending.push_back(ParseObj());
    }
    auto list = Make<ListObj>();
    list->Value.assign(std::make_move_iterator(pending.begin() + first),
                       std::make_move_iterator(pending.end()));
    pending.resize(first);
    --depth;
    return list;
}

// dict = "{" { [","] value [":"] value } "}"
ObjPtr Parser::ParseDict()
{
    if (depth == Grammar::MaxDepth) return ParseTooDeep();
    ++depth;
    const size_t first = pending.size();
    bool seen[3] = {};
    for (;;) {
        NextToken();
        if (At(TokenType::R_BRACE)) break;
        if (At(TokenType::COMMA)) NextToken();
        if (At(TokenType::EOF_)) {
            ReportEnd();
            break;
        }
        const size_t keyIndex = index;
        ObjPtr key = ParseObj();
        NextToken();
        if (At(TokenType::COLON)) NextToken();
        if (At(TokenType::EOF_)) {
            ReportEnd();
            break;
        }
        if (IsLeftOut(key)) {
            ++quiet;
            ParseObj();
            --quiet;
            leftOut = true;
            continue;
        }
        CheckKey(key, keyIndex, seen);
        pending.push_back(std::move(key));
        pending.push_back(ParseObj());
    }
    auto dict = Make<DictObj>();
    dict->Value.reserve((pending.size() - first) / 2);
    for (size_t at = first; at < pending.size(); at += 2) {
        dict->Value.emplace_back(std::move(pending[at]), std::move(pending[at + 1]));
    }
    pending.resize(first);
    --depth;
    return dict;
}

// Keys made by the parser are new objects, except the shared null, true and false; each of
// those can be a key once per dictionary.
void Parser::CheckKey(const ObjPtr& key, size_t keyIndex, bool (&seen)[3]) const
{
    if (quiet > 0) return;
    const ObjKind kind = key->Kind();
    if (kind != ObjKind::Null && kind != ObjKind::Bool) return;
    const int slot = kind == ObjKind::Null ? 0 : key == BoolObj::True ? 1 : 2;
    if (seen[slot]) {
        throw DuplicateKeyError(Position(input[keyIndex]) +
                                " 重复的键 Literal:" + std::string(input[keyIndex].Literal));
    }
    seen[slot] = true;
}

// The literal has the lexer's number form; it is read as a decimal with a full stop
// whatever the locale, exactly where it is an integer, else to the nearest float and double.
ObjPtr Parser::ParseNumber()
{
    const Token& token = CurrToken();
    Number value;
    const std::errc result = Number::Parse(token.Literal, value);
    if (result != std::errc() && quiet > 0) return NullObj::Ins;
    if (result == std::errc::result_out_of_range) {
        throw NumberFormatError(Position(token) +
                                " 数字超出范围 Literal:" + std::string(token.Literal));
    }
    if (result != std::errc()) {
        throw NumberFormatError(Position(token) +
                                " 数字格式错误 Literal:" + std::string(token.Literal));
    }
    return Make<NumberObj>(value);
}

ObjPtr Parser::ParseString()
{
    return Make<StringObj>(Util::Unescape(CurrToken().Literal));
}

// Too deep to build: one message, then the whole container is stepped over, its nested
// containers included, so that the rest of the text parses as if it held a null.
ObjPtr Parser::ParseTooDeep()
{
    Record(Position(CurrToken()) + " " + Grammar::TooDeep());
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
        ReportEnd();
    } else {
        Record(WrongTokenMessage(CurrToken()));
    }
    return NullObj::Ins;
}

void Parser::ReportEnd()
{
    if (endReported) return;
    endReported = true;
    // Not even inside an entry left out: the rest of the text is missing.
    const int inside = quiet;
    quiet = 0;
    Record(WrongTokenMessage(CurrToken()));
    quiet = inside;
}

bool Parser::IsLeftOut(const ObjPtr& key) const
{
    // Only the entries of the outermost dictionary, which is one level deep.
    if (!leaveOut || depth != 1 || quiet > 0) return false;
    const auto* text = As<StringObj>(key);
    return text != nullptr && text->Value == *leaveOut;
}

} // namespace Son
