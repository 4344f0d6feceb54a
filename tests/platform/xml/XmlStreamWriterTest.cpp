/*
 * Checks that XmlStreamWriter, which builds XML from a sequence of StartElement, AddAttribute,
 * AddText and EndElement calls, writes the same bytes as an XmlDomDocument tree built from the
 * same content and then serialised. A Node describes one element. Build turns a Node into DOM
 * children, and Write replays it as writer calls, so each case goes down both paths, with and
 * without layout, and the two outputs are compared. Further tests check that the writer throws
 * ExceptionInvalidArgument for the listed misuses, that CutBackTo rolls back to a mark, and that
 * GetLaidOutSize matches what AppendTo adds. The last test checks that SerializeAroundRoot splits
 * a parsed document around its root.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "XmlTestSupport.h"
#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"
#include "pdcore/platform/xml/XmlStreamWriter.h"

namespace pdcore {
namespace {

// One element: attributes, then text or children.
struct Node {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Text is always passed on, even when empty, so an element with empty text and no children is
    // an empty element on both paths.
    std::string text;
    std::vector<Node> children;
};

// Appends node under parent depth-first, adding attributes, then text, then children. This is the
// order in which Write issues writer calls, so both paths see identical content.
void Build(XmlDomElement parent, const Node& node) {
    XmlDomElement element = parent.AppendChildElement(CKString(node.name));
    for (const auto& [name, value] : node.attributes) element.SetAttribute(CKString(name), CKString(value));
    element.SetText(CKString(node.text));
    for (const Node& child : node.children) Build(element, child);
}

// Text is added before the children because the writer refuses text after a child element (see the
// refusal cases). Each StartElement is matched by the EndElement below, so the writer's open
// element is the same on return as on entry.
void Write(XmlStreamWriter& writer, const Node& node) {
    writer.StartElement(CKString(node.name));
    for (const auto& [name, value] : node.attributes) writer.AddAttribute(CKString(name), CKString(value));
    writer.AddText(CKString(node.text));
    for (const Node& child : node.children) Write(writer, child);
    writer.EndElement();
}

// What XmlDomDocument writes for node as the only child of a root "r": the bytes between the
// root's tags, with the break and indentation the layout puts around the child.
std::string SerializedByTheTree(const Node& node, bool layout) {
    // A root "r" gives the node a fixed parent whose tags can be cut off again afterwards.
    XmlDomDocument document = XmlDomDocument::CreateDocument("r");
    Build(document.GetDocumentElement(), node);
    const std::string text = document.Serialize(layout);
    // With layout, the child starts on its own line indented by two spaces, and the root's end tag
    // sits on its own line. For example, laid-out "<r>\n  <media/>\n</r>\n" leaves "<media/>".
    const std::string open = layout ? "<r>\n  " : "<r>";
    const std::string close = layout ? "\n</r>\n" : "</r>\n";
    // Searching for the opening tag, rather than testing for a prefix, skips anything the
    // serialiser writes before the root's start tag.
    const std::size_t begin = text.find(open);
    EXPECT_NE(begin, std::string::npos) << text;
    // The closing must be the very end of the text, including its final newline.
    EXPECT_EQ(text.compare(text.size() - close.size(), close.size(), close), 0) << text;
    // The length is the total size, minus the closing, minus everything up to the end of the
    // opening, so the result holds neither.
    return text.substr(begin + open.size(), text.size() - close.size() - begin - open.size());
}

std::string Streamed(const Node& node, bool layout) {
    // Level 1 is passed so that laid-out nested lines get the indentation the tree gives to a
    // child of the root; otherwise the comparison with the cut-out slice would fail.
    XmlStreamWriter writer(layout);
    Write(writer, node);
    std::string out;
    writer.AppendTo(out, 1);
    return out;
}

// A leaf element with syntax="integer" and the value as its text, used to build the nested cases.
Node Integer(const char* name, const char* value) {
    return {name, {{"syntax", "integer"}}, value, {}};
}

TEST(XmlStreamWriterTest, WritesWhatTheTreeSerialises) {
    // Two integer children under one parent, reused by several cases to give them element-only
    // content on more than one level.
    const Node range{
        "page-ranges", {{"syntax", "rangeOfInteger"}}, "", {Integer("lower-bound", "2"), Integer("upper-bound", "10")}};
    // The xml:space cases cover a preserved element, a default element inside a preserved one, a
    // default element with no preserving ancestor, and a preserved element between laid-out
    // siblings.
    const struct {
        const char* what;
        Node node;
    } cases[] = {
        {"an empty element", {"media", {{"syntax", "1setOf"}}, "", {}}},
        {"text needing escapes", {"job-name", {}, "a & b < c > d \r e \n f \t \" '", {}}},
        {"text outside ASCII", {"job-name", {}, "Grüße, 日本語 \xF0\x9F\x98\x80", {}}},
        {"blank text", {"job-name", {{"syntax", "text"}}, "   ", {}}},
        {"attribute values needing escapes", {"note", {{"title", "q\" l< g> a& t\t n\n r\r"}}, "x", {}}},
        {"element-only content on levels",
         {"finishings-col", {{"syntax", "collection"}}, "", {range, {"stitching", {}, "", {range}}}}},
        {"an empty list among items",
         {"list", {}, "", {Integer("value", "1"), {"value", {{"syntax", "1setOf"}}, "", {}}}}},
        {"no layout under xml:space=preserve, xml:space=default below included",
         {"outer", {{"xml:space", "preserve"}}, "", {range, {"inner", {{"xml:space", "default"}}, "", {range}}}}},
        {"layout under xml:space=default", {"outer", {}, "", {{"inner", {{"xml:space", "default"}}, "", {range}}}}},
        {"a preserved element laid out among its siblings",
         {"outer", {}, "", {range, {"inner", {{"xml:space", "preserve"}}, "", {range}}, range}}},
    };
    // Every case is checked both compact and laid out, and a failure names the case and the mode.
    for (const auto& c : cases) {
        for (const bool layout : {false, true}) {
            EXPECT_EQ(Streamed(c.node, layout), SerializedByTheTree(c.node, layout))
                << c.what << (layout ? ", laid out" : "");
        }
    }
}

TEST(XmlStreamWriterTest, RefusesWhatTheTreeRefuses) {
    const struct {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so each case is a fixed
        // sequence of writer calls.
        void (*write)(XmlStreamWriter&);
    } cases[] = {
        {"a name with a space", [](XmlStreamWriter& w) { w.StartElement(CKString("a b")); }},
        {"a name starting with a digit", [](XmlStreamWriter& w) { w.StartElement(CKString("1a")); }},
        {"a prefixed element name", [](XmlStreamWriter& w) { w.StartElement(CKString("p:a")); }},
        {"an undeclared attribute prefix",
         [](XmlStreamWriter& w) {
             w.StartElement(CKString("a"));
             w.AddAttribute(CKString("p:b"), CKString("c"));
         }},
        {"a control character in text",
         [](XmlStreamWriter& w) {
             w.StartElement(CKString("a"));
             w.AddText(CKString("x\x01y"));
         }},
        {"malformed UTF-8 in an attribute",
         [](XmlStreamWriter& w) {
             w.StartElement(CKString("a"));
             w.AddAttribute(CKString("b"), CKString("\xC3"));
         }},
        {"an attribute after text",
         [](XmlStreamWriter& w) {
             w.StartElement(CKString("a"));
             w.AddText(CKString("x"));
             w.AddAttribute(CKString("b"), CKString("c"));
         }},
        {"text after an element",
         [](XmlStreamWriter& w) {
             w.StartElement(CKString("a"));
             w.StartElement(CKString("b"));
             w.EndElement();
             w.AddText(CKString("x"));
         }},
        {"an element after text",
         [](XmlStreamWriter& w) {
             w.StartElement(CKString("a"));
             w.AddText(CKString("x"));
             w.StartElement(CKString("b"));
         }},
        {"an end without a start", [](XmlStreamWriter& w) { w.EndElement(); }},
    };
    for (const auto& c : cases) {
        // A fresh writer per case, so an element left open by one case cannot affect the next.
        XmlStreamWriter writer;
        EXPECT_THROW(c.write(writer), ExceptionInvalidArgument) << c.what;
    }
}

TEST(XmlStreamWriterTest, CuttingBackLeavesWhatWasWrittenBefore) {
    const Node kept = Integer("copies", "2");
    const Node dropped{"media-col", {}, "", {Integer("media-size", "1"), Integer("media-weight-metric", "80")}};
    for (const bool layout : {false, true}) {
        // The cut child was the only one: its parent is empty again and closes as "/>".
        XmlStreamWriter writer(layout);
        Write(writer, kept);
        writer.StartElement(CKString("cover-front"));
        writer.AddAttribute(CKString("syntax"), CKString("collection"));
        // The mark is taken after the parent's start tag and attribute, so the cut removes only
        // what is written after it.
        const XmlStreamWriter::Mark mark = writer.GetMark();
        Write(writer, dropped);
        writer.CutBackTo(mark);
        writer.EndElement();
        std::string out;
        writer.AppendTo(out, 1);
        const Node expectedParent{"cover-front", {{"syntax", "collection"}}, "", {}};
        // The expected bytes are the kept element followed by an empty cover-front, each streamed
        // on its own at the same level.
        EXPECT_EQ(out, Streamed(kept, layout) + Streamed(expectedParent, layout));

        XmlStreamWriter other(layout);
        // A mark taken at the top level is refused once an element has been opened after it.
        const XmlStreamWriter::Mark top = other.GetMark();
        other.StartElement(CKString("x"));
        EXPECT_THROW(other.CutBackTo(top), ExceptionInvalidArgument) << "a mark of another level";
    }
}

TEST(XmlStreamWriterTest, LaidOutSizeIsWhatAppendAddsAndOnlyPlainMarkupIsTaken) {
    const Node node{"a", {}, "", {{"b", {}, "", {Integer("c", "1")}}, Integer("d", "2")}};
    XmlStreamWriter writer(true);
    Write(writer, node);
    // AppendTo leaves the writer's content in place, so it is called again for each level. The 6
    // is the length of "prefix", which shows that AppendTo appends rather than overwrites.
    for (int level : {0, 1, 3}) {
        std::string out = "prefix";
        writer.AppendTo(out, level);
        EXPECT_EQ(out.size(), 6 + writer.GetLaidOutSize(level)) << level;
    }
    // Taking the bytes as they are would lose the line breaks.
    EXPECT_THROW(writer.TakeText(), ExceptionInvalidArgument);

    // Without layout, the level given to AppendTo makes no difference: TakeText returns exactly
    // what AppendTo(out, 2) added, then leaves the writer empty.
    XmlStreamWriter plain;
    Write(plain, node);
    std::string appended;
    plain.AppendTo(appended, 2);
    EXPECT_EQ(plain.TakeText(), appended);
    EXPECT_TRUE(plain.IsEmpty());
}

TEST(XmlStreamWriterTest, FrameAroundTheRootMatchesTheSerialisedDocument) {
    const char* templates[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE jtml SYSTEM \"j.dtd\">\r\n"
        "<jtml version=\"1.0\" xml:lang=\"en-US\"></jtml>\r\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> "
        "</r>",
        "<?xml version=\"1.0\"?><!-- before --><r xml:space=\"preserve\"/>",
    };
    for (const char* text : templates) {
        // Only the third template contains "preserve", so preservesSpace is expected to be true
        // for that one alone.
        const bool preserves = std::string(text).find("preserve") != std::string::npos;
        MicrosoftXmlParser parser;
        XmlDomDocument document = parser.Parse(ByteBuffer::FromString(text));
        const XmlDomDocument::RootFrame frame = document.SerializeAroundRoot();
        const std::string content = document.GetDocumentElement().GetText().str();
        // The root's own text is what follows the start tag in the whole document.
        const std::string expected = document.Serialize();
        // before ends inside the root's start tag, so "/>" or ">" completes it. The third
        // template's root has no text and is closed as "/>"; the others take ">", then content,
        // then endTag.
        const std::string framed = frame.before + (content.empty() ? "/>" : ">" + content + frame.endTag) + frame.after;
        EXPECT_EQ(framed, expected) << text;
        EXPECT_EQ(frame.preservesSpace, preserves) << text;
    }
    // A comment after the root element is refused, although a comment before it, as in the third
    // template, is accepted.
    XmlDomDocument trailing = MicrosoftXmlParser().Parse(ByteBuffer::FromString("<r/><!-- after -->"));
    EXPECT_THROW(trailing.SerializeAroundRoot(), ExceptionInvalidArgument);
}

}  // namespace
}  // namespace pdcore
