#pragma once

// The engine's own reader of the XML its scenes and prefabs are written in, so that every
// build (the browser's too) reads them the same way with no library. It keeps what an
// object file says — elements, their attributes and their order — and skips what it
// does not: the declaration, comments, processing instructions, text and CDATA between
// elements. Attribute values have the five named entities and character references
// replaced, and a literal tab or line break becomes a space, as XML requires.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct XmlAttribute {
    std::string name;
    std::string value;
};

struct XmlElement {
    std::string name;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    int line = 1; // of its '<'

    // The value of the attribute `key`, or none.
    const std::string* Find(std::string_view key) const;
};

// Text that is not well-formed XML; the message says what, `Line()` where.
class XmlError : public std::runtime_error {
public:
    XmlError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int Line() const { return line; }

private:
    int line;
};

class XmlReader {
public:
    // Far beyond what a hand-written scene or prefab holds, and low enough that a document
    // crafted to nest without end or to create objects without end is refused before the
    // reader, the builder or the world spends its stack or minutes on it.
    static constexpr int MaxDepth = 256;
    static constexpr int MaxElements = 20000;

    // The document's root element, or XmlError (also past MaxDepth or MaxElements).
    static XmlElement Read(std::string_view text);

private:
    explicit XmlReader(std::string_view text) : text(text) {}

    XmlElement Document();
    XmlElement Element(int depth);
    void Attributes(XmlElement& element);
    void Content(XmlElement& element, int depth);
    std::string Name(const char* what);
    std::string AttributeValue();
    void AppendReference(std::string& out);
    void SkipMisc();
    void SkipPast(std::string_view end, const char* what);
    void SkipBlanks();
    bool At(std::string_view s) const { return text.substr(pos, s.size()) == s; }
    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    void Advance(size_t count = 1);
    void Expect(char ch, const char* where);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string_view text;
    size_t pos = 0;
    int line = 1;
    int elements = 0;
};

} // namespace engine
