/*
 * Round-trip tests for XmlDomDocument serialisation and MicrosoftXmlParser. A ticket tree is
 * serialised compact and indented, parsed back, compared node by node, and serialised again to the
 * same bytes. Indented output must leave xml:space='preserve' and mixed content as they were.
 * Input in another declared encoding must come out as UTF-8, and comments, CDATA and processing
 * instructions must survive unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"
#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomDocument.h"

namespace pdcore {
namespace {

// Every serialisation here is expected to begin with this exact declaration.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A ticket-like document with the features the translators rely on.
XmlDomDocument BuildTicket() {
    XmlDomDocument document = XmlDomDocument::CreateDocument("jtml");
    XmlDomElement root = document.GetDocumentElement();
    root.SetAttribute("version", "2.0");
    root.SetAttribute("sema-version", "2.05");
    root.SetAttribute("xml:lang", "en-US");

    XmlDomElement operation = root.AppendChildElement("jtml-operation-attributes");
    // Leading and trailing spaces, newline, tab, '&' and '<' with xml:space="preserve" check that
    // escaping and layout keep text byte for byte.
    XmlDomElement name = operation.AppendChildElement("job-name", "  Grüße, 日本語 & <ß>  \n\t end ");
    name.SetAttribute("syntax", "name");
    name.SetAttribute("xml:space", "preserve");

    XmlDomElement templ = root.AppendChildElement("job-template-attributes");
    templ.AppendChildElement("copies", "2").SetAttribute("syntax", "integer");
    XmlDomElement range = templ.AppendChildElement("page-ranges");
    range.SetAttribute("syntax", "rangeOfInteger");
    range.AppendChildElement("lower-bound", "2").SetAttribute("syntax", "integer");
    range.AppendChildElement("upper-bound", "10").SetAttribute("syntax", "integer");
    templ.AppendChildElement("empty-list").SetAttribute("syntax", "1setOf");
    // A parser normalises raw tab, newline and CR in an attribute value to spaces. The title can
    // only survive the round trip if the serialiser writes them as character references.
    templ.AppendChildElement("note", "quote \" and apostrophe ' and tab\tand CR\r").SetAttribute("title", "a\tb\nc\rd");
    return document;
}

// Compares two subtrees node by node: names, attributes, text and structure.
void ExpectSameTree(const XmlDomNode& expected, const XmlDomNode& actual, const std::string& path) {
    ASSERT_EQ(expected.GetType(), actual.GetType()) << path;
    ASSERT_EQ(expected.GetName(), actual.GetName()) << path;
    if (expected.GetType() != XmlDomNodeType::Element) {
        EXPECT_EQ(expected.GetTextContent(), actual.GetTextContent()) << path;
        return;
    }
    EXPECT_EQ(expected.AsElement().GetAttributes(), actual.AsElement().GetAttributes()) << path;
    const auto expectedChildren = expected.GetChildNodes();
    const auto actualChildren = actual.GetChildNodes();
    ASSERT_EQ(expectedChildren.size(), actualChildren.size()) << path;
    for (std::size_t i = 0; i < expectedChildren.size(); ++i) {
        // The child's path is this node's path plus this node's own name, so a failure names the
        // parent chain.
        ExpectSameTree(expectedChildren[i], actualChildren[i], path + "/" + expected.GetName().str());
    }
}

TEST(XmlRoundTripTest, CompactSerialisationParsesBackToTheSameTree) {
    XmlDomDocument original = BuildTicket();
    const std::string xml = original.Serialize(false);
    // rfind with position 0 is a starts-with check.
    ASSERT_EQ(xml.rfind(kDeclaration, 0), 0u) << xml;
    // UTF-8 is written as is, not as character references.
    EXPECT_NE(xml.find("Grüße, 日本語"), std::string::npos) << xml;

    XmlDomDocument reparsed = MicrosoftXmlParser().Parse(xml);
    ExpectSameTree(original.GetDocumentElement(), reparsed.GetDocumentElement(), "");
    // A second serialisation yields identical bytes, so parsing loses nothing the serialiser
    // writes.
    EXPECT_EQ(reparsed.Serialize(false), xml);
}

TEST(XmlRoundTripTest, ByteBufferInputGivesTheSameDocument) {
    const std::string xml = BuildTicket().Serialize();
    XmlDomDocument fromBuffer = MicrosoftXmlParser().Parse(ByteBuffer::FromString(xml));
    EXPECT_EQ(fromBuffer.Serialize(), xml);
}

TEST(XmlRoundTripTest, IndentedLayoutKeepsPreservedTextAndValues) {
    XmlDomDocument original = BuildTicket();
    const std::string xml = original.Serialize(true);
    // Indentation is two spaces per nesting level, as the expected fragments show.
    EXPECT_NE(xml.find("\n  <jtml-operation-attributes>\n    <job-name"), std::string::npos) << xml;
    EXPECT_NE(xml.find("\n      <lower-bound syntax=\"integer\">2</lower-bound>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("\n    <empty-list syntax=\"1setOf\"/>\n"), std::string::npos) << xml;
    // The caller's tree is not changed by the layout.
    EXPECT_EQ(original.GetDocumentElement().GetFirstChild().GetType(), XmlDomNodeType::Element);

    XmlDomDocument reparsed = MicrosoftXmlParser().Parse(xml);
    XmlDomElement root = reparsed.GetDocumentElement();
    XmlDomElement name = root.GetFirstChildElement("jtml-operation-attributes").GetFirstChildElement("job-name");
    EXPECT_EQ(name.GetText(), "  Grüße, 日本語 & <ß>  \n\t end ");
    EXPECT_EQ(*name.GetAttribute("xml:space"), "preserve");
    XmlDomElement templ = root.GetFirstChildElement("job-template-attributes");
    EXPECT_EQ(templ.GetFirstChildElement("page-ranges").GetFirstChildElement("upper-bound").GetText(), "10");
    XmlDomElement note = templ.GetFirstChildElement("note");
    EXPECT_EQ(note.GetText(), "quote \" and apostrophe ' and tab\tand CR\r");
    EXPECT_EQ(*note.GetAttribute("title"), "a\tb\nc\rd");

    // Laying out an already laid out document changes nothing.
    EXPECT_EQ(reparsed.Serialize(true), xml);
}

// keep is preserved, and mixed has a text child, so both are written unchanged. plain has only
// whitespace text between elements, which is replaced by indentation.
TEST(XmlRoundTripTest, IndentationLeavesPreservedAndMixedContentAlone) {
    XmlDomDocument document = MicrosoftXmlParser().Parse(
        "<r><keep xml:space='preserve'><a/> <b/></keep><mixed>x<a/><b/></mixed><plain> <a/>  <b/> </plain></r>");
    const std::string xml = document.Serialize(true);
    EXPECT_EQ(xml, std::string(kDeclaration) +
                       "<r>\n"
                       "  <keep xml:space=\"preserve\"><a/> <b/></keep>\n"
                       "  <mixed>x<a/><b/></mixed>\n"
                       "  <plain>\n    <a/>\n    <b/>\n  </plain>\n"
                       "</r>\n");
}

TEST(XmlRoundTripTest, OtherInputEncodingsComeOutAsUtf8) {
    // The Latin-1 bytes are decoded by the declared encoding. The DOM then holds UTF-8 text, and
    // serialisation uses the UTF-8 declaration.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9t\xE9\">gr\xFC\xDF</r>";
    XmlDomDocument document = MicrosoftXmlParser().Parse(latin1);
    EXPECT_EQ(document.GetDocumentElement().GetText(), "grüß");
    EXPECT_EQ(*document.GetDocumentElement().GetAttribute("a"), "été");
    EXPECT_EQ(document.Serialize(), std::string(kDeclaration) + "<r a=\"été\">grüß</r>\n");
}

TEST(XmlRoundTripTest, CommentsCDataAndProcessingInstructionsSurvive) {
    const std::string xml =
        std::string(kDeclaration) + "<!-- head -->\n<r><?app do it?><![CDATA[<raw> & ]]><c><!-- inner --></c></r>\n";
    // The whole document must come back byte-identical, including the comment before the root and
    // the final newline.
    EXPECT_EQ(MicrosoftXmlParser().Parse(xml).Serialize(), xml);
}

}  // namespace
}  // namespace pdcore
