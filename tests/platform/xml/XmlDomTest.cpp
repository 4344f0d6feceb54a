/*
 * Tests the DOM layer. XmlDomDocument owns the tree and creates nodes, while XmlDomNode and
 * XmlDomElement are handles into it that can be null, compared, navigated and used for edits.
 * Documents come from CreateDocument or from MicrosoftXmlParser, and several tests serialize and
 * reparse to check the XML written. The tests cover name and character checks, namespace
 * declarations, how text is set and read, and how nodes move. They also check that a rejected
 * operation leaves the tree untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace pdcore {
namespace {

// Maps handles to their names so that a child list can be compared in one assertion.
std::vector<std::string> NamesOf(const std::vector<XmlDomElement>& elements) {
    std::vector<std::string> names;
    for (const auto& element : elements) names.push_back(element.GetName().str());
    return names;
}

// For nodes, the names include "#text", "#comment" and a processing instruction's target, as the
// mixed-content test shows.
std::vector<std::string> NamesOf(const std::vector<XmlDomNode>& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes) names.push_back(node.GetName().str());
    return names;
}

// The root element's parent is the document node, which has no parent of its own.
TEST(XmlDomDocumentTest, CreateDocumentHasNamedRootUnderTheDocumentNode) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("jtml");
    XmlDomElement root = document.GetDocumentElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.GetTagName(), "jtml");
    EXPECT_EQ(root.GetType(), XmlDomNodeType::Element);
    EXPECT_FALSE(root.HasChildNodes());
    EXPECT_EQ(root.GetParent(), document.GetDocumentNode());
    EXPECT_EQ(document.GetDocumentNode().GetType(), XmlDomNodeType::Document);
    EXPECT_TRUE(document.GetDocumentNode().GetParent().IsNull());
}

TEST(XmlDomDocumentTest, InvalidNamesAreRejected) {
    // The rejected names are empty, start with a digit, hold a space or "<", or have an empty or
    // doubled prefix part.
    for (const char* name : {"", "1abc", "a b", "a<b", "p:", ":x", "a:b:c"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(XmlDomDocument::CreateDocument(name), ExceptionInvalidArgument);
    }
    XmlDomDocument document = XmlDomDocument::CreateDocument("root");
    // A prefix on a new element could never be declared for it.
    EXPECT_THROW(document.CreateElement("p:child"), ExceptionInvalidArgument);
    // Attribute names go through the same name check.
    EXPECT_THROW(document.GetDocumentElement().SetAttribute("bad name", "x"), ExceptionInvalidArgument);
}

TEST(XmlDomDocumentTest, TextThatXmlCannotCarryIsRejected) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("root");
    XmlDomElement root = document.GetDocumentElement();
    // The first literal is split in two because a \x escape takes every hex digit that follows,
    // and "b" is one. The explicit length 5 keeps the bytes after the embedded zero.
    const std::vector<std::string> bad = {std::string("a\x01"
                                                      "b"),
                                          std::string("nul\0x", 5),
                                          "\xC3",
                                          "\xC0\xAF",
                                          "\xED\xA0\x80",
                                          "\xEF\xBF\xBE"};
    // Element text, attribute values and new text nodes must all refuse each entry.
    for (const std::string& text : bad) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_THROW(root.SetText(text), ExceptionInvalidArgument);
        EXPECT_THROW(root.SetAttribute("a", text), ExceptionInvalidArgument);
        EXPECT_THROW(document.CreateTextNode(text), ExceptionInvalidArgument);
    }
    // The failed calls left no child and no attribute behind.
    EXPECT_FALSE(root.HasChildNodes());
    EXPECT_FALSE(root.HasAttribute("a"));
    // Tab, newline and carriage return are allowed in text, as is the four-byte sequence at the
    // end.
    EXPECT_NO_THROW(root.SetText("tab\tline\nreturn\r \xF0\x9F\x96\xA8"));
}

// GetAttribute returns nullopt for an absent attribute and a present empty value for an empty one,
// and setting a name again replaces its value.
TEST(XmlDomElementTest, AbsentAndEmptyAttributesAreDistinct) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("root");
    XmlDomElement root = document.GetDocumentElement();
    root.SetAttribute("empty", "");
    root.SetAttribute("value", "1");
    root.SetAttribute("value", "2");

    EXPECT_EQ(root.GetAttribute("absent"), std::nullopt);
    EXPECT_FALSE(root.HasAttribute("absent"));
    ASSERT_TRUE(root.GetAttribute("empty").has_value());
    EXPECT_EQ(*root.GetAttribute("empty"), "");
    EXPECT_EQ(*root.GetAttribute("value"), "2");

    EXPECT_TRUE(root.RemoveAttribute("value"));
    // RemoveAttribute reports whether it removed anything, so the second removal returns false.
    EXPECT_FALSE(root.RemoveAttribute("value"));
    EXPECT_FALSE(root.HasAttribute("value"));
    EXPECT_TRUE(root.HasAttribute("empty"));
}

// xml:space and a plain attribute named space coexist without clashing, and removing one keeps the
// other.
TEST(XmlDomElementTest, XmlSpaceIsANamespacedAttribute) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("root");
    XmlDomElement name = document.GetDocumentElement().AppendChildElement("job-name", "  two  spaces ");
    name.SetAttribute("xml:space", "preserve");
    name.SetAttribute("space", "plain");

    EXPECT_EQ(*name.GetAttribute("xml:space"), "preserve");
    EXPECT_EQ(*name.GetAttribute("space"), "plain");
    const std::string xml = document.Serialize();
    EXPECT_NE(xml.find("xml:space=\"preserve\""), std::string::npos) << xml;
    EXPECT_NE(xml.find(" space=\"plain\""), std::string::npos) << xml;

    EXPECT_TRUE(name.RemoveAttribute("xml:space"));
    EXPECT_FALSE(name.HasAttribute("xml:space"));
    EXPECT_EQ(*name.GetAttribute("space"), "plain");
}

// A prefixed attribute is accepted only where its prefix is declared, here on the parent of the
// element that uses it. The declaring xmlns attribute then cannot be removed.
TEST(XmlDomElementTest, PrefixedAttributesNeedADeclaration) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("root");
    XmlDomElement root = document.GetDocumentElement();
    EXPECT_THROW(root.SetAttribute("xsi:type", "x"), ExceptionInvalidArgument);

    root.SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    XmlDomElement child = root.AppendChildElement("child");
    child.SetAttribute("xsi:nil", "true");
    EXPECT_EQ(*child.GetAttribute("xsi:nil"), "true");
    EXPECT_EQ(*root.GetAttribute("xmlns:xsi"), "http://www.w3.org/2001/XMLSchema-instance");
    EXPECT_THROW(root.RemoveAttribute("xmlns:xsi"), ExceptionInvalidArgument);

    XmlDomDocument reparsed = MicrosoftXmlParser().Parse(document.Serialize());
    XmlDomElement again = reparsed.GetDocumentElement().GetFirstChildElement("child");
    EXPECT_EQ(*again.GetAttribute("xsi:nil"), "true");
    const std::vector<std::pair<CKString, CKString>> expected = {
        {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}};
    // After reparsing, the root holds exactly the one namespace declaration, so serializing added
    // no other.
    EXPECT_EQ(reparsed.GetDocumentElement().GetAttributes(), expected);
}

// The mixed content holds text, a comment and a processing instruction among the elements. Element
// accessors skip these nodes, while node accessors include them.
TEST(XmlDomElementTest, ChildElementsByNameSkipOtherNodes) {
    XmlDomDocument document =
        MicrosoftXmlParser().Parse("<r>text<a i='1'/><!-- note --><b/><a i='2'/><?pi data?><a i='3'/></r>");
    XmlDomElement root = document.GetDocumentElement();

    EXPECT_EQ(NamesOf(root.GetChildElements()), (std::vector<std::string>{"a", "b", "a", "a"}));
    std::vector<std::string> indexes;
    for (const XmlDomElement& a : root.GetChildElements("a")) indexes.push_back(a.GetAttribute("i")->str());
    EXPECT_EQ(indexes, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(root.GetChildElements("missing").empty());

    EXPECT_EQ(*root.GetFirstChildElement("a").GetAttribute("i"), "1");
    EXPECT_EQ(root.GetFirstChildElement().GetName(), "a");
    EXPECT_TRUE(root.GetFirstChildElement("missing").IsNull());
    EXPECT_EQ(*root.GetFirstChildElement("b").GetNextSiblingElement("a").GetAttribute("i"), "2");
    EXPECT_EQ(root.GetFirstChildElement("a").GetNextSiblingElement().GetName(), "b");
    // Moving past the last element sibling gives a null handle rather than throwing.
    EXPECT_TRUE(root.GetChildElements().back().GetNextSiblingElement().IsNull());

    EXPECT_EQ(NamesOf(root.GetChildNodes()), (std::vector<std::string>{"#text", "a", "#comment", "b", "a", "pi", "a"}));
    std::vector<XmlDomNodeType> types;
    for (XmlDomNode node = root.GetFirstChild(); node; node = node.GetNextSibling()) types.push_back(node.GetType());
    EXPECT_EQ(types,
              (std::vector<XmlDomNodeType>{XmlDomNodeType::Text, XmlDomNodeType::Element, XmlDomNodeType::Comment,
                                           XmlDomNodeType::Element, XmlDomNodeType::Element,
                                           XmlDomNodeType::ProcessingInstruction, XmlDomNodeType::Element}));
    EXPECT_EQ(root.GetLastChild().GetPreviousSibling().GetType(), XmlDomNodeType::ProcessingInstruction);
    // AsElement on the leading text node gives a null element.
    EXPECT_TRUE(root.GetFirstChild().AsElement().IsNull());
}

// Lookups match the qualified name as written: "p:item" finds two elements, and "item" finds only
// the unprefixed one in the default namespace.
TEST(XmlDomElementTest, NamespacedElementsAreFoundByQualifiedName) {
    XmlDomDocument document =
        MicrosoftXmlParser().Parse("<r xmlns:p='urn:p' xmlns='urn:default'><p:item/><item/><p:item/></r>");
    XmlDomElement root = document.GetDocumentElement();
    EXPECT_EQ(root.GetChildElements("p:item").size(), 2u);
    EXPECT_EQ(root.GetChildElements("item").size(), 1u);
}

// GetText joins all descendant text, CDATA included, in document order: a, b, c, <d>, e.
TEST(XmlDomElementTest, SetTextReplacesAllChildrenAndGetTextConcatenatesDescendants) {
    XmlDomDocument document = MicrosoftXmlParser().Parse("<r>a<b>b<c>c</c></b><![CDATA[<d>]]>e</r>");
    XmlDomElement root = document.GetDocumentElement();
    EXPECT_EQ(root.GetText(), "abc<d>e");

    XmlDomElement b = root.GetFirstChildElement("b");
    // SetText drops every child, elements too, and puts a single text node in their place.
    root.SetText("only");
    EXPECT_EQ(root.GetText(), "only");
    ASSERT_EQ(root.GetChildNodes().size(), 1u);
    EXPECT_EQ(root.GetFirstChild().GetType(), XmlDomNodeType::Text);
    // The removed element is still usable.
    EXPECT_EQ(b.GetText(), "bc");
    EXPECT_TRUE(b.GetParent().IsNull());

    root.SetText("again");
    EXPECT_EQ(root.GetText(), "again");
    // Empty text leaves no text node at all, not an empty one.
    root.SetText("");
    EXPECT_FALSE(root.HasChildNodes());
    EXPECT_EQ(root.GetText(), "");
}

// The views answer what the copying reads answer, whether the document holds the answer in one
// piece (read in place) or not (composed in the scratch string).
TEST(XmlDomElementTest, ViewsAnswerWhatTheCopiesAnswer) {
    // The children cover a long name, a prefixed name, no text, mixed text with CDATA, CDATA alone
    // and a comment, and every view must equal its copying getter.
    XmlDomDocument document = MicrosoftXmlParser().Parse(
        "<r xmlns:p='urn:p'><long-element-name-here>a value longer than fifteen</long-element-name-here>"
        "<p:prefixed>x</p:prefixed><empty/><mixed>a<b>b</b><![CDATA[<c>]]></mixed><cdata><![CDATA[<d>]]></cdata>"
        "<comment><!--c-->t</comment></r>");
    for (const XmlDomElement& element : document.GetDocumentElement().GetChildElements()) {
        std::string scratch;
        EXPECT_EQ(element.GetTagNameView(scratch), element.GetTagName().str());
        std::string textScratch;
        EXPECT_EQ(element.GetTextView(textScratch), element.GetText().str()) << element.GetTagName().str();
    }
    std::string scratch;
    const XmlDomElement first = document.GetDocumentElement().GetFirstChildElement();
    // The text is one text node, so the view can point into the document.
    EXPECT_EQ(first.GetTextView(scratch), "a value longer than fifteen");
    EXPECT_TRUE(scratch.empty());  // read in place
}

// Markup characters, an entity-like sequence and the CDATA end marker are stored literally, and
// they read back unchanged after serializing and reparsing.
TEST(XmlDomElementTest, MarkupInTextAndAttributesIsLiteral) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("r");
    XmlDomElement root = document.GetDocumentElement();
    const CKString tricky = "a < b && c > \"d\" 'e' &amp; &unknown; ]]>";
    root.SetAttribute("v", tricky);
    root.AppendChildElement("t", tricky);

    XmlDomDocument reparsed = MicrosoftXmlParser().Parse(document.Serialize());
    EXPECT_EQ(*reparsed.GetDocumentElement().GetAttribute("v"), tricky);
    EXPECT_EQ(reparsed.GetDocumentElement().GetFirstChildElement("t").GetText(), tricky);
}

// AppendChild on a node that already has a parent moves it. Text nodes appended one after another
// stay separate nodes, as the sibling link shows.
TEST(XmlDomNodeTest, AppendChildMovesNodesAndKeepsAdjacentTextNodesApart) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("r");
    XmlDomElement root = document.GetDocumentElement();
    XmlDomElement first = root.AppendChildElement("first");
    XmlDomElement second = root.AppendChildElement("second");
    XmlDomElement moved = first.AppendChildElement("moved", "payload");

    second.AppendChild(moved);
    EXPECT_FALSE(first.HasChildNodes());
    EXPECT_EQ(moved.GetParent(), second);
    EXPECT_EQ(second.GetFirstChildElement("moved"), moved);

    XmlDomNode one = root.AppendChild(document.CreateTextNode("one"));
    XmlDomNode two = root.AppendChild(document.CreateTextNode("two"));
    EXPECT_EQ(one.GetTextContent(), "one");
    EXPECT_EQ(two.GetTextContent(), "two");
    EXPECT_EQ(two.GetPreviousSibling(), one);
    EXPECT_EQ(root.GetText(), "payloadonetwo");
}

TEST(XmlDomNodeTest, ParsedNodesKnowTheirLineAlsoPastTheShortRange) {
    // 70 000 lines: libxml2 keeps lines above 65 535 only when asked to.
    const std::string text = "<a>\n<b/>" + std::string(70000, '\n') + "<c/></a>";
    MicrosoftXmlParser parser;
    XmlDomDocument document = parser.Parse(text);
    XmlDomElement root = document.GetDocumentElement();
    EXPECT_EQ(root.GetLineNumber(), 1);
    EXPECT_EQ(root.GetFirstChildElement(CKString("b")).GetLineNumber(), 2);
    EXPECT_EQ(root.GetFirstChildElement(CKString("c")).GetLineNumber(), 70002);
    EXPECT_EQ(root.AppendChildElement(CKString("d")).GetLineNumber(), 0);
}

// Each call breaks a tree rule: a node under itself, an ancestor under its descendant, or a node
// from another document. Others put a child under a text node, or text or a second root directly
// under the document node. The rest remove a non-child, append a null handle, or write comments
// that contain "--" or end in "-".
TEST(XmlDomNodeTest, InvalidTreeOperationsAreRejected) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("r");
    XmlDomDocument other = XmlDomDocument::CreateDocument("o");
    XmlDomElement root = document.GetDocumentElement();
    XmlDomElement child = root.AppendChildElement("child");
    XmlDomElement grandchild = child.AppendChildElement("grandchild");
    XmlDomNode text = document.CreateTextNode("t");

    EXPECT_THROW(child.AppendChild(child), ExceptionInvalidArgument);
    EXPECT_THROW(grandchild.AppendChild(root), ExceptionInvalidArgument);
    EXPECT_THROW(root.AppendChild(other.CreateElement("foreign")), ExceptionInvalidArgument);
    EXPECT_THROW(text.AppendChild(document.CreateTextNode("x")), ExceptionInvalidArgument);
    EXPECT_THROW(document.GetDocumentNode().AppendChild(text), ExceptionInvalidArgument);
    EXPECT_THROW(document.GetDocumentNode().AppendChild(document.CreateElement("second-root")),
                 ExceptionInvalidArgument);
    // grandchild is a child of child, not of root, so RemoveChild refuses it.
    EXPECT_THROW(root.RemoveChild(grandchild), ExceptionInvalidArgument);
    EXPECT_THROW(root.AppendChild(XmlDomNode()), ExceptionInvalidArgument);
    EXPECT_THROW(document.CreateComment("a--b"), ExceptionInvalidArgument);
    EXPECT_THROW(document.CreateComment("ends-"), ExceptionInvalidArgument);
    // Nothing changed.
    EXPECT_EQ(document.Serialize(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><child><grandchild/></child></r>\n");
}

// Default-constructed handles are null and compare equal, and reads or navigation on them throw
// ExceptionInvalidArgument.
TEST(XmlDomNodeTest, NullHandlesNavigateToNothingAndRefuseWork) {
    XmlDomNode none;
    XmlDomElement noElement;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(static_cast<bool>(noElement));
    EXPECT_THROW(none.GetName(), ExceptionInvalidArgument);
    EXPECT_THROW(none.GetFirstChild(), ExceptionInvalidArgument);
    EXPECT_THROW(noElement.GetAttribute("a"), ExceptionInvalidArgument);
    EXPECT_THROW(noElement.SetText("x"), ExceptionInvalidArgument);
    EXPECT_EQ(none, XmlDomNode());
}

// RemoveChild returns the removed node, which keeps its text and attributes and can be inserted
// elsewhere.
TEST(XmlDomNodeTest, RemovedNodesStayValidAndCanBeReinserted) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("r");
    XmlDomElement root = document.GetDocumentElement();
    XmlDomElement keep = root.AppendChildElement("keep", "k");
    XmlDomElement drop = root.AppendChildElement("drop", "d");
    drop.SetAttribute("n", "1");

    EXPECT_EQ(root.RemoveChild(drop), drop);
    EXPECT_TRUE(drop.GetParent().IsNull());
    EXPECT_EQ(NamesOf(root.GetChildElements()), (std::vector<std::string>{"keep"}));
    EXPECT_EQ(drop.GetText(), "d");
    EXPECT_EQ(*drop.GetAttribute("n"), "1");

    keep.AppendChild(drop);
    EXPECT_EQ(drop.GetParent(), keep);
    // Nodes created but never inserted are released with the document (checked by the
    // sanitizer build).
    document.CreateElement("never-inserted").AppendChildElement("inner", "text");
    document.CreateComment("floating");
    // Serialize writes only what is reachable from the document node, so the orphaned nodes do not
    // appear.
    EXPECT_EQ(document.Serialize(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><keep>k<drop n=\"1\">d</drop></keep></r>\n");
}

// With the root removed, GetDocumentElement is null. A comment and then an element are appended to
// the document node; they serialize in that order, and the element becomes the new root.
TEST(XmlDomNodeTest, RootCanBeReplaced) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("old");
    XmlDomNode documentNode = document.GetDocumentNode();
    XmlDomElement old = document.GetDocumentElement();
    documentNode.RemoveChild(old);
    EXPECT_TRUE(document.GetDocumentElement().IsNull());
    documentNode.AppendChild(document.CreateComment(" leading "));
    XmlDomElement replacement = document.CreateElement("new");
    documentNode.AppendChild(replacement);
    EXPECT_EQ(document.GetDocumentElement(), replacement);
    EXPECT_EQ(document.Serialize(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- leading -->\n<new/>\n");
}

// p:item moves out of the element that declares p, and that element is then removed. The
// serialized text must still declare p for the item, or the reparse could not find it by qualified
// name.
TEST(XmlDomNodeTest, MovedSubtreeKeepsItsNamespacesDeclared) {
    XmlDomDocument document = MicrosoftXmlParser().Parse("<r><src xmlns:p='urn:p'><p:item p:a='1'/></src><dst/></r>");
    XmlDomElement root = document.GetDocumentElement();
    XmlDomElement item = root.GetFirstChildElement("src").GetFirstChildElement("p:item");
    root.GetFirstChildElement("dst").AppendChild(item);
    root.RemoveChild(root.GetFirstChildElement("src"));

    XmlDomDocument reparsed = MicrosoftXmlParser().Parse(document.Serialize());
    XmlDomElement again = reparsed.GetDocumentElement().GetFirstChildElement("dst").GetFirstChildElement("p:item");
    ASSERT_TRUE(again) << document.Serialize();
    EXPECT_EQ(*again.GetAttribute("p:a"), "1");
}

// Handles taken before the document is moved keep working through the new owner, and the
// moved-from document throws ExceptionInvalidArgument.
TEST(XmlDomDocumentTest, HandlesSurviveMovingTheDocument) {
    XmlDomDocument document = XmlDomDocument::CreateDocument("r");
    XmlDomElement child = document.GetDocumentElement().AppendChildElement("child", "x");
    XmlDomDocument moved = std::move(document);
    child.SetText("y");
    EXPECT_EQ(moved.GetDocumentElement().GetFirstChildElement("child").GetText(), "y");
    EXPECT_THROW(document.GetDocumentElement(), ExceptionInvalidArgument);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace pdcore
