/*
 * Feeds XML texts to XmlReader::Read and compares the tree it returns, or the XmlError it throws,
 * with what each test expects. Good input is checked through names, attributes, children and start
 * lines, bad input through the line the error carries. Most checks in the table loops are EXPECTs,
 * so one run can show several broken cases. The last test builds its texts from MaxDepth and
 * MaxElements and so follows those limits when they change.
 */
#include "engine/resources/XmlReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::XmlElement;
using engine::XmlError;
using engine::XmlReader;

TEST(XmlReaderTest, KeepsElementsAttributesOrderAndLines)
{
    const XmlElement root = XmlReader::Read("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                                            "<!-- a prefab -->\n"
                                            "<Object name=\"Row\" active='false'>\n"
                                            "  text is skipped <![CDATA[ <Nope/> ]]>\n"
                                            "  <Image color=\"#FFF\"/><?pi skipped?>\n"
                                            "  <Object name=\"Label\">\n"
                                            "    <Text text=\"第1天\"/>\n"
                                            "  </Object >\n"
                                            "</Object>\n<!-- after -->\n");
    EXPECT_EQ(root.name, "Object");
    EXPECT_EQ(root.line, 3);
    // ASSERT ends the test on a wrong size, since the next line indexes into the vector.
    ASSERT_EQ(root.attributes.size(), 2u);
    EXPECT_EQ(root.attributes[0].name, "name");
    EXPECT_EQ(*root.Find("active"), "false");
    EXPECT_EQ(root.Find("missing"), nullptr);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "Image");
    EXPECT_EQ(root.children[0].line, 5);
    const XmlElement& label = root.children[1];
    EXPECT_EQ(*label.Find("name"), "Label");
    ASSERT_EQ(label.children.size(), 1u);
    EXPECT_EQ(*label.children[0].Find("text"), "第1天");
    EXPECT_EQ(label.children[0].line, 7);
}

TEST(XmlReaderTest, AttributeValuesHaveReferencesReplacedAndBreaksAsSpaces)
{
    struct Case {
        const char* value;
        const char* expected;
    };
    // A newline written as a character reference stays a newline, while a raw tab, newline or CR
    // LF pair becomes one space, so the pair must not give two. Code point 1F600 needs four UTF-8
    // bytes.
    const Case cases[] = {
        {"a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;", "a <b> & \"c\" 'd'"},
        {"line&#10;break&#x41;&#x4e2d;", "line\nbreakA中"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"tab\there\nnew\r\nline", "tab here new line"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const XmlElement e = XmlReader::Read(std::string("<A v=\"") + c.value + "\"/>");
        EXPECT_EQ(*e.Find("v"), c.expected) << c.value;
    }
}

TEST(XmlReaderTest, MalformedTextFailsWithItsLine)
{
    struct Case {
        const char* xml;
        int line;
    };
    const Case cases[] = {
        {"", 1},
        {"text", 1},
        {"<A>", 1},
        {"<A>\n</B>", 2},
        {"<A>\n<B></A>", 2},
        {"<A v=1/>", 1},
        {"<A v='1\"/>", 1},
        {"<A\nv='<'/>", 2},
        {"<A v='1'v='2'/>", 1},
        {"<A v='1' v='2'/>", 1},
        {"<A v='&nope;'/>", 1},
        {"<A v='&#xD800;'/>", 1},
        {"<A v='&#0;'/>", 1},
        {"<A v='a & b'/>", 1},
        {"<A/>\n<B/>", 2},
        {"<!DOCTYPE a><A/>", 1},
        {"<A><!-- open </A>", 1},
        {"<1A/>", 1},
    };
    for (const Case& c : cases) {
        try {
            XmlReader::Read(c.xml);
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const XmlError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.xml << ": " << e.what();
        }
    }
}

std::string Repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Nesting is the reader's recursion (and later the builder's and the world's), and every
// element becomes an object or a component the start has to make: a crafted scene must be
// refused with a line, before either runs away.
TEST(XmlReaderTest, DocumentsTooDeepOrTooLargeAreRefusedWithALine)
{
    const int deepest = XmlReader::MaxDepth, most = XmlReader::MaxElements;
    struct Case {
        const char* name;
        std::string xml;
        const char* refusal; // none: read
    };
    // The innermost element counts as a level too: deepest - 1 open tags around one empty A make
    // exactly MaxDepth. Scene plus (most - 1) / 2 pairs gives MaxElements if that is odd and one
    // less if it is even, so the division never overshoots. 200,000 pairs make 400,001 elements.
    const Case cases[] = {
        {"nested to the limit",
         Repeated("<A>", deepest - 1) + "<A/>" + Repeated("</A>", deepest - 1), nullptr},
        {"one level past it", Repeated("<A>", deepest) + "<A/>" + Repeated("</A>", deepest),
         "nest deeper than"},
        {"50,000 open elements", Repeated("<Object>\n", 50000), "nest deeper than"},
        {"the most elements",
         "<Scene>" + Repeated("<Object><Data/></Object>", (most - 1) / 2) + "</Scene>", nullptr},
        {"200,000 objects", "<Scene>" + Repeated("<Object><Data/></Object>", 200000) + "</Scene>",
         "more than"},
    };
    for (const Case& c : cases) {
        try {
            XmlReader::Read(c.xml);
            EXPECT_EQ(c.refusal, nullptr) << c.name << " read";
        } catch (const XmlError& e) {
            // ASSERT, because a null refusal must not reach the find() below.
            ASSERT_NE(c.refusal, nullptr) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos)
                << c.name << ": " << e.what();
            EXPECT_GE(e.Line(), 1) << c.name;
        }
    }
}

} // namespace
