#pragma once

#include "Son/Core/Arena.h"
#include "Son/Core/Token.h"
#include "Son/Object/IObj.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Son {

// Second stage of reading Son text: builds one value tree from the lexer's tokens.
// Separators are optional, but every value position must hold a value token; an
// unexpected token leaves a message and a null in its place, and parsing goes on.
// A lone minus sign (NumberFormatError) and a shared value used twice as a key
// (DuplicateKeyError) are raised out of Execute instead of being recorded.
//
// A parser made with an error limit keeps the first `errorLimit` messages and only counts
// the rest, as the lexer does: a text of stray commas costs no message per comma.
class Parser {
public:
    Parser() = default;
    explicit Parser(size_t errorLimit) : errorLimit(errorLimit) {}

    // The entries under the string key `key` of the dictionary the text is are parsed
    // without a word and left out of the tree, whatever is wrong inside them: a wrong
    // token, a bad number, a duplicate key, too deep a nesting. A text that ends inside one
    // is still an error, as the rest of the dictionary is missing.
    void LeaveOut(std::string key) { leaveOut = std::move(key); }

    // Parses the first value of `tokens`, which must end with EOF as the lexer's list
    // does; true when no error was recorded. Pass the list with std::move when the
    // caller has no further use for it.
    bool Execute(std::vector<Token> tokens);

    // The tree of the last run, nulls standing where tokens were wrong.
    const ObjPtr& GetObj() const { return obj; }
    const std::vector<std::string>& GetErrors() const { return error; }
    // Every error of the last run, kept or not.
    size_t GetErrorCount() const { return errorCount; }
    // Whether the last run left an entry out (see LeaveOut).
    bool LeftOut() const { return leftOut; }

private:
    void NextToken();
    ObjPtr ParseObj();
    ObjPtr ParseList();
    ObjPtr ParseDict();
    ObjPtr ParseNumber();
    ObjPtr ParseString();
    ObjPtr ParseTooDeep();
    ObjPtr WrongToken();
    void ReportEnd();
    void CheckKey(const ObjPtr& key, size_t keyIndex, bool (&seen)[3]) const;
    bool IsLeftOut(const ObjPtr& key) const;
    // Counts one error, keeping its message within the limit; nothing inside an entry left out.
    void Record(std::string message);
    template <class T, class... Args> std::shared_ptr<T> Make(Args&&... args)
    {
        return std::allocate_shared<T>(allocator, std::forward<Args>(args)...);
    }
    Token& CurrToken() { return input[index]; }
    bool At(TokenType type) const { return input[index].Type == type; }

    std::vector<Token> input;
    std::vector<std::string> error;
    size_t errorCount = 0;
    size_t errorLimit = std::numeric_limits<size_t>::max();
    std::optional<std::string> leaveOut;
    bool leftOut = false;
    // Inside an entry being left out.
    int quiet = 0;
    ObjPtr obj;
    size_t index = 0;
    int depth = 0;
    // Every unclosed container ends at the one EOF token, which is reported once.
    bool endReported = false;
    // Elements and entries (key, value, key, ...) of the open containers, moved into each
    // container whole when it closes, so that its storage is allocated once.
    std::vector<ObjPtr> pending;
    // Each run's tree gets an arena of its own: the previous tree may still be in use.
    ArenaAllocator<IObj> allocator{nullptr};
};

} // namespace Son
