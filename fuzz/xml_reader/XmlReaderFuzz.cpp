// Reads arbitrary bytes as a scene or prefab. Nothing may crash, hang, leak or overflow the
// stack, and only XmlError may be thrown. What reads stays within the reader's limits, its
// lines move forward through the text, no element repeats an attribute, and the tree
// written back as XML reads back to the same tree.
#include "engine/resources/XmlReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using engine::XmlElement;
using engine::XmlReader;

struct Walk {
    int lines = 1;
    int elements = 0;
    int lastLine = 1;
};

void Check(const XmlElement& element, int depth, Walk& walk)
{
    if (depth > XmlReader::MaxDepth || ++walk.elements > XmlReader::MaxElements) std::abort();
    if (element.line < walk.lastLine || element.line > walk.lines) std::abort();
    walk.lastLine = element.line;
    if (element.name.empty()) std::abort();
    for (size_t i = 0; i < element.attributes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (element.attributes[i].name == element.attributes[j].name) std::abort();
    for (const XmlElement& child : element.children)
        Check(child, depth + 1, walk);
}

void AppendEscaped(std::string& out, std::string_view value)
{
    for (const char c : value) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\t' || c == '\n' || c == '\r')
            out += "&#" + std::to_string(static_cast<int>(c)) + ";"; // kept, not made a space
        else
            out += c;
    }
}

void Write(std::string& out, const XmlElement& element)
{
    out += '<';
    out += element.name;
    for (const engine::XmlAttribute& a : element.attributes) {
        out += ' ';
        out += a.name;
        out += "=\"";
        AppendEscaped(out, a.value);
        out += '"';
    }
    if (element.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const XmlElement& child : element.children)
        Write(out, child);
    out += "</" + element.name + ">\n";
}

bool Same(const XmlElement& a, const XmlElement& b)
{
    if (a.name != b.name || a.attributes.size() != b.attributes.size() ||
        a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.attributes.size(); ++i)
        if (a.attributes[i].name != b.attributes[i].name ||
            a.attributes[i].value != b.attributes[i].value)
            return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!Same(a.children[i], b.children[i])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    XmlElement root;
    try {
        root = XmlReader::Read(text);
    } catch (const engine::XmlError& e) {
        if (e.Line() < 1 || e.Line() > lines) std::abort();
        return 0;
    }
    Walk walk;
    walk.lines = lines;
    Check(root, 1, walk);
    std::string written;
    Write(written, root);
    try {
        if (!Same(XmlReader::Read(written), root)) std::abort();
    } catch (const engine::XmlError&) {
        std::abort();
    }
    return 0;
}
