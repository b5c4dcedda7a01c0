/*
 * Parses XML text into a tree of XmlElement by recursive descent: Document finds the root, Element
 * reads a tag, and Content calls Element again for each child. All of them share one cursor,
 * `pos`, and a `line` that Advance keeps in step with it. Text between tags, comments, CDATA
 * sections and processing instructions are passed over, so only elements and their attributes
 * reach the tree. The first error ends the reading with an XmlError at the cursor's line.
 */
#include "engine/resources/XmlReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Letters, '_' and ':' start a name; any byte of a multi-byte character is allowed too.
bool IsNameStart(char c)
{
    // Plain char may be signed, and a byte from 0x80 up would then be negative and fail the last
    // test.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

// Digits, '-' and '.' may follow but not start a name: "a-1" is one, "1a" is not.
bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A character of an attribute value that stands for itself: not the closing quote, not
// the start of a reference, not '<' (refused) and not a blank other than a space (each
// becomes a space).
bool IsPlainValueChar(char c, char quote)
{
    return c != quote && c != '&' && c != '<' && c != '\t' && c != '\n' && c != '\r';
}

// The first byte marks the length and holds the top bits, and each later byte holds six more. 0xE9
// gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). Surrogates and codes above 0x10FFFF must be
// refused before the call, as AppendReference does.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// The pointer leads into `attributes`, so it holds only while that list is unchanged. Null means
// the attribute is absent; an empty value still gives a pointer.
const std::string* XmlElement::Find(std::string_view key) const
{
    for (const XmlAttribute& a : attributes)
        if (a.name == key) return &a.value;
    return nullptr;
}

XmlElement XmlReader::Read(std::string_view text)
{
    return XmlReader(text).Document();
}

// document: BOM? misc* element misc*
XmlElement XmlReader::Document()
{
    // Left in place, the byte order mark would be reported as text before the root.
    if (At("\xEF\xBB\xBF")) Advance(3);
    SkipMisc();
    if (At("<!DOCTYPE")) Fail("a document type declaration is not supported");
    if (Peek() != '<') Fail(AtEnd() ? "no root element" : "text before the root element");
    XmlElement root = Element(1);
    SkipMisc();
    if (!AtEnd()) Fail("text after the root element");
    return root;
}

// element: '<' name attribute* ('/>' | '>' content '</' name '>')
XmlElement XmlReader::Element(int depth)
{
    // The root is at depth 1. The limit bounds the recursion between Element and Content, and so
    // the stack a deeply nested text can use. The element count runs over the whole document, not
    // per parent.
    if (depth > MaxDepth) Fail("elements nest deeper than " + std::to_string(MaxDepth) + " levels");
    if (++elements > MaxElements) Fail("more than " + std::to_string(MaxElements) + " elements");
    XmlElement element;
    // Taken before the '<' is passed, so a tag spread over several lines is known by its first.
    element.line = line;
    Advance();
    element.name = Name("an element name");
    Attributes(element);
    if (At("/>")) {
        Advance(2);
        return element;
    }
    Expect('>', "at the end of a start tag");
    Content(element, depth);
    return element;
}

// attribute: blank+ name blank* '=' blank* quoted-value
void XmlReader::Attributes(XmlElement& element)
{
    while (true) {
        // Noted before the blanks are skipped, because the end of the tag needs none while an
        // attribute does: `<a/>` and `<a >` pass, `x="1"y="2"` fails at y.
        const bool blank = IsBlank(Peek());
        SkipBlanks();
        if (Peek() == '>' || At("/>")) return;
        if (!blank) Fail("expected a blank before an attribute");
        XmlAttribute attribute;
        attribute.name = Name("an attribute name");
        if (element.Find(attribute.name)) Fail("duplicate attribute '" + attribute.name + "'");
        SkipBlanks();
        Expect('=', "after an attribute name");
        SkipBlanks();
        attribute.value = AttributeValue();
        element.attributes.push_back(std::move(attribute));
    }
}

// content: (text | comment | cdata | pi | element)* up to the matching end tag
void XmlReader::Content(XmlElement& element, int depth)
{
    while (true) {
        const size_t open = text.find('<', pos);
        if (open == std::string_view::npos) {
            // Moves to the end first, so the error names the last line of the text.
            Advance(text.size() - pos);
            Fail("<" + element.name + "> is not closed");
        }
        Advance(open - pos);
        // These marks are tested before a child is assumed: Element would refuse '/', '!' and '?'
        // as the start of a name.
        if (At("</")) {
            Advance(2);
            if (Name("an end tag name") != element.name)
                Fail("the end tag does not match <" + element.name + ">");
            SkipBlanks();
            Expect('>', "at the end of an end tag");
            return;
        }
        if (At("<!--")) {
            SkipPast("-->", "a comment");
        } else if (At("<![CDATA[")) {
            SkipPast("]]>", "a CDATA section");
        } else if (At("<?")) {
            SkipPast("?>", "a processing instruction");
        } else {
            element.children.push_back(Element(depth + 1));
        }
    }
}

std::string XmlReader::Name(const char* what)
{
    if (!IsNameStart(Peek())) Fail(std::string("expected ") + what);
    // A name holds no line break, so the line stays as it is.
    const size_t from = pos;
    while (pos < text.size() && IsNameChar(text[pos]))
        ++pos;
    return std::string(text.substr(from, pos - from));
}

std::string XmlReader::AttributeValue()
{
    const char quote = Peek();
    if (quote != '"' && quote != '\'') Fail("expected a quoted attribute value");
    Advance();
    std::string value;
    while (Peek() != quote) {
        if (AtEnd()) Fail("an attribute value is not closed");
        // Most values are plain text from end to end: take each run of it whole.
        const size_t from = pos;
        while (pos < text.size() && IsPlainValueChar(text[pos], quote))
            ++pos;
        value.append(text.substr(from, pos - from));
        // The loop's head deals with both cases: the quote ends the value, the end of the text is
        // an error.
        if (Peek() == quote || AtEnd()) continue;
        const char c = Peek();
        if (c == '<') Fail("'<' in an attribute value");
        if (c == '&') {
            AppendReference(value);
            continue;
        }
        // CR LF counts as one line break, and one space.
        if (c == '\r' && text.substr(pos + 1, 1) == "\n") Advance();
        // `c` was read before the step over a CR, so CR LF adds its one space here and the Advance
        // below passes the LF.
        value += IsBlank(c) ? ' ' : c;
        Advance();
    }
    Advance();
    return value;
}

// reference: '&' (name | '#' digits | '#x' hexdigits) ';'
void XmlReader::AppendReference(std::string& out)
{
    const size_t semicolon = text.find(';', pos);
    // Counted from the '&', so at most 11 characters may stand between it and the ';'. The longest
    // code without leading zeros, "&#x10FFFF;", has 8. An '&' with its next ';' further off is
    // taken for a bare one.
    if (semicolon == std::string_view::npos || semicolon - pos > 12) Fail("a bare '&'");
    const std::string_view entity = text.substr(pos + 1, semicolon - pos - 1);
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, ch] : named) {
        if (entity == name) {
            out += ch;
            Advance(entity.size() + 2);
            return;
        }
    }
    // Two characters are needed before entity[1] may be read; "&#;" stops here.
    if (entity.size() < 2 || entity[0] != '#')
        Fail("unknown entity '&" + std::string(entity) + ";'");
    const bool hex = entity[1] == 'x';
    const std::string_view digits = entity.substr(hex ? 2 : 1);
    uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // The `end` test refuses digits followed by something else, as in "&#12a;", and `error`
    // catches a number too big for 32 bits. "&#65;" and "&#x41;" both give 65, the letter A.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        Fail("bad character reference '&" + std::string(entity) + ";'");
    AppendUtf8(out, code);
    // The two extra characters are the '&' and the ';'.
    Advance(entity.size() + 2);
}

// misc: blanks, comments and processing instructions (the declaration among them)
void XmlReader::SkipMisc()
{
    // Loops because blanks, comments and instructions may follow one another in any order.
    while (true) {
        SkipBlanks();
        if (At("<!--"))
            SkipPast("-->", "a comment");
        else if (At("<?"))
            SkipPast("?>", "a processing instruction");
        else
            return;
    }
}

void XmlReader::SkipPast(std::string_view end, const char* what)
{
    // The cursor stays put until the end is found, so an unclosed section is reported at the line
    // it starts on.
    const size_t at = text.find(end, pos);
    if (at == std::string_view::npos) Fail(std::string(what) + " is not closed");
    Advance(at + end.size() - pos);
}

void XmlReader::SkipBlanks()
{
    while (IsBlank(Peek()))
        Advance();
}

// Stops at the end of the text, so `pos` never exceeds its size. Only '\n' counts as a line: CR LF
// is one, a lone CR none. Moving `pos` past a line break in any other way would put later error
// lines off.
void XmlReader::Advance(size_t count)
{
    const size_t to = std::min(text.size(), pos + count);
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                        text.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    pos = to;
}

// Nothing is consumed on a mismatch, so the error carries the line where the character was missed.
void XmlReader::Expect(char ch, const char* where)
{
    if (Peek() != ch) Fail(std::string("expected '") + ch + "' " + where);
    Advance();
}

void XmlReader::Fail(const std::string& what) const
{
    throw XmlError(line, what);
}

} // namespace engine
