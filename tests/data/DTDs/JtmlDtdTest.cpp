// The shipped job ticket DTDs: each loads, declares the elements its revision should, keeps every
// element of the revision before it, and accepts what the library writes for its vocabulary.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/valid.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionaryEntry.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

namespace pdcore {
namespace {

// Pairs a DTD file with the number of element declarations libxml2 must find in it; the
// keeps-what-came-before test relies on the array being ordered oldest first.
struct Revision {
    const char* file;
    std::size_t elements;
};

// Oldest first.
constexpr Revision kRevisions[] = {
    {"jtml-v02000.dtd", 176}, {"jtml-v02010.dtd", 189}, {"jtml-v02011.dtd", 189},  {"jtml-v02020.dtd", 216},
    {"jtml-v02021.dtd", 218}, {"jtml-v02022.dtd", 220}, {"jtml-v02023.dtd", 220},  {"jtml-v02024.dtd", 252},
    {"jtml-v02025.dtd", 252}, {"jtml-v02030.dtd", 259}, {"jtml-v02030a.dtd", 260},
};
// Names the same file as the last entry of kRevisions; the structure, syntax and vocabulary tests
// read only this one.
constexpr const char* kCurrent = "jtml-v02030a.dtd";

// DTDs come from the source data directory, while TicketPath resolves sample tickets under the
// test data directory.
std::string DtdPath(const std::string& file) {
    return std::string(PDCORE_SOURCE_DATA_DIR) + "/DTDs/" + file;
}

std::string TicketPath(const std::string& file) {
    return std::string(PDCORE_TEST_DATA_DIR) + "/xml/" + file;
}

// A missing or unreadable file yields an empty string rather than an exception.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libxml2 leaves optional names such as an attribute prefix null; this turns null into an empty
// string so callers can concatenate without checks.
std::string Text(const xmlChar* text) {
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// One element declaration reduced to what the checks compare.
struct Declaration {
    // Content type as libxml2 classifies the declaration; stays UNDEFINED only if Collect never
    // fills it.
    xmlElementTypeVal type = XML_ELEMENT_TYPE_UNDEFINED;
    bool textOnly = false;  // (#PCDATA)
    // Enumerated values of the element's attribute named syntax; empty when it declares none.
    std::set<std::string> syntaxes;
    // Always a subset of attributes; names carry their prefix in the form prefix:name.
    std::set<std::string> requiredAttributes;
    std::set<std::string> attributes;
};

// A DTD file as libxml2 reads it; parse errors are collected rather than printed.
class LoadedDtd {
public:
    explicit LoadedDtd(const std::string& file) {
        const std::string bytes = ReadText(DtdPath(file));
        xmlSAXHandler sax{};
        // Fills the handler with libxml2's default SAX2 callbacks so the parse builds a real
        // xmlDtd.
        xmlSAXVersion(&sax, 2);
        xmlParserInputBufferPtr input =
            xmlParserInputBufferCreateMem(bytes.data(), static_cast<int>(bytes.size()), XML_CHAR_ENCODING_NONE);
        // A DTD parse hands its handlers its own context, so errors are collected through the
        // thread's structured handler, whose data is ours.
        const xmlStructuredErrorFunc previous = xmlStructuredError;
        // The current thread handler and its data are saved so they can be restored right after
        // the parse; otherwise later libxml2 use on this thread would keep writing into this
        // object's m_errors after it is destroyed.
        void* const previousData = xmlStructuredErrorContext;
        // The lambda captures nothing, so it converts to the plain function pointer libxml2
        // expects; its data argument is the m_errors vector.
        xmlSetStructuredErrorFunc(&m_errors, [](void* errors, xmlErrorPtr error) {
            static_cast<std::vector<std::string>*>(errors)->push_back(Text(BAD_CAST error->message));
        });
        // xmlIOParseDTD takes over the input buffer, so it is not freed here.
        m_dtd = xmlIOParseDTD(&sax, input, XML_CHAR_ENCODING_NONE);
        xmlSetStructuredErrorFunc(previousData, previous);
        // A failed parse leaves m_dtd null and m_elements empty, and Loaded then reports false.
        if (m_dtd != nullptr && m_dtd->elements != nullptr) {
            // Collect runs once per declared element in hash order; m_elements is a map, so
            // iteration later is by name, not by declaration order.
            xmlHashScan(static_cast<xmlHashTablePtr>(m_dtd->elements), Collect, this);
        }
    }
    // Declarations hold their own strings, so they stay valid after the DTD is freed; copying is
    // deleted because two copies would free the same pointer.
    ~LoadedDtd() {
        if (m_dtd != nullptr) xmlFreeDtd(m_dtd);
    }
    LoadedDtd(const LoadedDtd&) = delete;
    LoadedDtd& operator=(const LoadedDtd&) = delete;

    // Any message that reached the structured handler during the parse counts as a failed load,
    // even if a DTD was returned.
    bool Loaded() const { return m_dtd != nullptr && m_errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_errors; }
    const std::map<std::string, Declaration>& Elements() const { return m_elements; }
    // map::at throws std::out_of_range for an undeclared name, which fails the test as an
    // exception.
    const Declaration& Element(const std::string& name) const { return m_elements.at(name); }

private:
    // Called by xmlHashScan with the element declaration as payload, the LoadedDtd as data and the
    // element name as name.
    static void Collect(void* payload, void* data, const xmlChar* name) {
        auto* element = static_cast<xmlElementPtr>(payload);
        Declaration declaration;
        declaration.type = element->etype;
        // Plain (#PCDATA) is mixed content whose top content node is PCDATA; mixed content with
        // child elements has a choice node on top instead, so it does not count.
        declaration.textOnly = element->etype == XML_ELEMENT_TYPE_MIXED && element->content != nullptr &&
                               element->content->type == XML_ELEMENT_CONTENT_PCDATA;
        // Walks the element's attribute declarations through the nexth chain.
        for (xmlAttributePtr attribute = element->attributes; attribute != nullptr; attribute = attribute->nexth) {
            // Prefixed attributes such as lang in the xml namespace become "xml:lang", the form
            // the tests look up.
            const std::string attributeName = attribute->prefix != nullptr
                                                  ? Text(attribute->prefix) + ":" + Text(attribute->name)
                                                  : Text(attribute->name);
            declaration.attributes.insert(attributeName);
            if (attribute->def == XML_ATTRIBUTE_REQUIRED) declaration.requiredAttributes.insert(attributeName);
            // Only the attribute named syntax contributes enumeration values; other enumerated
            // attributes are ignored.
            if (attributeName == "syntax") {
                for (xmlEnumerationPtr value = attribute->tree; value != nullptr; value = value->next) {
                    declaration.syntaxes.insert(Text(value->name));
                }
            }
        }
        static_cast<LoadedDtd*>(data)->m_elements.emplace(Text(name), std::move(declaration));
    }

    xmlDtdPtr m_dtd = nullptr;
    std::vector<std::string> m_errors;
    std::map<std::string, Declaration> m_elements;
};

// Joins in set order with "|", so {"name", "keyword"} gives "keyword|name", the form of the keys
// in the expected leaf counts.
std::string Joined(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : "|") + word;
    return text;
}

TEST(JtmlDtdTest, EveryRevisionLoadsWithItsElementCount) {
    for (const Revision& revision : kRevisions) {
        SCOPED_TRACE(revision.file);
        const LoadedDtd dtd(revision.file);
        // ASSERT returns from the whole test, so the revisions after a failed one are not checked.
        ASSERT_TRUE(dtd.Loaded()) << (dtd.Errors().empty() ? "no DTD" : dtd.Errors().front());
        EXPECT_EQ(dtd.Elements().size(), revision.elements);
        // The parser layer takes every revision as a DTD to validate against.
        const std::string empty = "<jtml version='1.0' sema-version='2.05' xml:lang='en-US'/>";
        // MicrosoftXmlParser is built with the DTD path, so this checks that the parser layer, not
        // only libxml2 directly, accepts the revision for a root element with no children.
        EXPECT_NO_THROW(MicrosoftXmlParser(DtdPath(revision.file)).Parse(empty));
    }
}

TEST(JtmlDtdTest, EachRevisionKeepsWhatTheOneBeforeDeclared) {
    // Starts at 1 so each revision is paired with the one before it; both files are parsed again
    // at each step.
    for (std::size_t index = 1; index < std::size(kRevisions); ++index) {
        const LoadedDtd older(kRevisions[index - 1].file);
        const LoadedDtd newer(kRevisions[index].file);
        SCOPED_TRACE(std::string(kRevisions[index - 1].file) + " in " + kRevisions[index].file);
        // Only presence and syntaxes are compared; a newer revision may add elements or syntaxes,
        // or change attributes and content models, without failing.
        for (const auto& [name, declaration] : older.Elements()) {
            const auto found = newer.Elements().find(name);
            ASSERT_NE(found, newer.Elements().end()) << name;
            // std::includes needs both ranges sorted, which std::set guarantees; it holds when
            // every older syntax is still declared in the newer revision.
            EXPECT_TRUE(std::includes(found->second.syntaxes.begin(), found->second.syntaxes.end(),
                                      declaration.syntaxes.begin(), declaration.syntaxes.end()))
                << name;
        }
    }
}

TEST(JtmlDtdTest, CurrentRevisionHasTheDocumentStructure) {
    const LoadedDtd dtd(kCurrent);
    const Declaration& root = dtd.Element("jtml");
    EXPECT_EQ(root.requiredAttributes, (std::set<std::string>{"version", "sema-version", "xml:lang"}));
    EXPECT_EQ(dtd.Element("value").syntaxes,
              (std::set<std::string>{"text", "name", "keyword", "enum", "uri", "uriScheme", "mimeMediaType",
                                     "octetString", "boolean", "integer", "rangeOfInteger", "dateTime", "resolution",
                                     "1setOf", "collection"}));
    // Every attribute element names its syntax, and only text-like ones take xml:space.
    for (const auto& [name, declaration] : dtd.Elements()) {
        // These three are left out of the syntax rule checked below.
        if (name == "jtml" || name == "jtml-operation-attributes" || name == "job-template-attributes") continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(declaration.requiredAttributes.count("syntax"));
        const bool textLike = declaration.syntaxes.count("name") || declaration.syntaxes.count("text");
        // xml:space must be declared exactly when name or text is a permitted syntax; for example,
        // keyword|name must declare it and integer alone must not.
        EXPECT_EQ(declaration.attributes.count("xml:space") == 1, textLike);
    }
}

TEST(JtmlDtdTest, CurrentRevisionLeavesHaveTheirSyntaxes) {
    const LoadedDtd dtd(kCurrent);
    std::map<std::string, std::size_t> leaves;
    std::size_t collections = 0;
    std::size_t sets = 0;
    std::string dateTime;
    for (const auto& [name, declaration] : dtd.Elements()) {
        // Elements whose only syntax is collection or resolution must have element content, and
        // both count toward the same total.
        if (declaration.syntaxes == std::set<std::string>{"collection"} ||
            declaration.syntaxes == std::set<std::string>{"resolution"}) {
            ++collections;
            EXPECT_EQ(declaration.type, XML_ELEMENT_TYPE_ELEMENT) << name;
        } else if (declaration.syntaxes == std::set<std::string>{"1setOf"}) {
            ++sets;
            EXPECT_EQ(declaration.type, XML_ELEMENT_TYPE_ELEMENT) << name;
        } else if (declaration.textOnly) {
            // Keyed by the joined syntaxes, so an element allowing keyword and name adds one to
            // "keyword|name".
            ++leaves[Joined(declaration.syntaxes)];
            // If several dateTime leaves existed, the last one by name would win; the expected
            // count of 1 keeps that from mattering.
            if (declaration.syntaxes == std::set<std::string>{"dateTime"}) dateTime = name;
        }
    }
    // These leaves total 210; with 27 collections and 19 sets that makes 256 of the current
    // revision's 260 declarations, and the other 4 fall in no branch.
    const std::map<std::string, std::size_t> expected = {
        {"integer", 70}, {"keyword|name", 46}, {"keyword", 38},    {"name", 29},
        {"uri", 7},      {"text", 5},          {"octetString", 5}, {"mimeMediaType", 3},
        {"enum", 3},     {"boolean", 2},       {"dateTime", 1},    {"octetString|text", 1},
    };
    EXPECT_EQ(leaves, expected);
    EXPECT_EQ(dateTime, "job-hold-until-time");
    EXPECT_EQ(collections, 27u);
    EXPECT_EQ(sets, 19u);
}

// The syntax texts the library writes for a feature of its vocabulary.
std::set<std::string> WrittenSyntaxes(const FeatureProperties& properties) {
    // Translates a feature's semaSyntax number into the syntax text the library writes; several
    // numbers share a text, such as integer and rangeOfInteger.
    static const std::map<int, std::string> simple = {
        {401, "integer"},       {402, "boolean"},    {403, "keyword"}, {404, "enum"},
        {405, "text"},          {406, "name"},       {407, "uri"},     {408, "rangeOfInteger"},
        {409, "mimeMediaType"}, {410, "resolution"}, {411, "integer"}, {412, "rangeOfInteger"},
        {414, "collection"},    {415, "1setOf"},
    };
    // Cast to int because the lookup map is keyed by int.
    const int sema = static_cast<int>(properties.semaSyntax);
    switch (properties.syntax) {
        case AVTE_OPTION:
            // Keyword-or-name options: a keyword, or a name for a value of the user's.
            if (sema == 413) return {"keyword", "name"};
            // An option whose sema number is not in the map is written as a keyword.
            return {simple.count(sema) ? simple.at(sema) : "keyword"};
        case AVTE_INTEGER:
        case AVTE_DIMENSION:
            return {"integer"};
        case AVTE_STRING:
            // An unmapped string gives "?", which the current DTD does not declare as a syntax, so
            // the check below fails and names the element.
            return {simple.count(sema) ? simple.at(sema) : "?"};
        case AVTE_BOOLEAN:
            return {"boolean"};
        case AVTE_RANGEOFINTEGER:
        case AVTE_RANGEOFDIMENSION:
            return {"rangeOfInteger"};
        case AVTE_RESOLUTION:
            return {"resolution"};
        case AVTE_LISTOFVALUES:
            return {"1setOf"};
        case AVTE_LISTOFATTRIBUTES:
            return {"collection"};
        default:
            // Any other value syntax also gives "?", so an unhandled kind fails the check.
            return {"?"};
    }
}

TEST(JtmlDtdTest, CurrentRevisionAcceptsWhatTheVocabularyWrites) {
    const LoadedDtd dtd(kCurrent);
    std::size_t known = 0;
    for (const auto& [name, declaration] : dtd.Elements()) {
        // Skips the generic value element and names the vocabulary does not know; only the rest
        // count toward known.
        if (name == "value" || !FeatureId::DoesFeatureIdExist(CKString(name))) continue;
        ++known;
        const FeatureDictionaryEntry& entry = FeatureId(CKString(name)).GetEntry();
        // A list feature is described by its items' entry; the feature itself is written as a set.
        const std::set<std::string> written = entry.IsElementEntry() && entry.GetPathSyntax() == AVTE_LISTOFVALUES
                                                  ? std::set<std::string>{"1setOf"}
                                                  : WrittenSyntaxes(entry.GetProperties());
        // Checks only that the library's texts are declared; extra declared syntaxes are allowed.
        for (const std::string& syntax : written) {
            EXPECT_TRUE(declaration.syntaxes.count(syntax))
                << name << " is written as " << syntax << ", declared " << Joined(declaration.syntaxes);
        }
    }
    // Most of the format is in the vocabulary; a handful would mean the lookup went wrong.
    EXPECT_GT(known, 120u);
}

TEST(JtmlDtdTest, HandWrittenTicketValidatesAndAnInvalidOneIsRefusedByLine) {
    // Each parse validates against the current DTD and throws ExceptionXmlFailure when the
    // document is invalid.
    MicrosoftXmlParser parser(DtdPath(kCurrent));
    const XmlDomDocument ticket = parser.ParseFile(TicketPath("jtml-ticket-full.xml"));
    EXPECT_EQ(ticket.GetDocumentElement().GetName(), "jtml");

    // ADD_FAILURE runs only if no exception is thrown; any other exception type escapes the test
    // and fails it as an error.
    try {
        parser.ParseFile(TicketPath("jtml-ticket-invalid.xml"));
        ADD_FAILURE() << "the invalid ticket was accepted";
    } catch (const ExceptionXmlFailure& e) {
        const std::string message = e.GetMessage().str();
        EXPECT_NE(message.find("line 6: "), std::string::npos) << message;
        EXPECT_NE(message.find("sides"), std::string::npos) << message;
        EXPECT_NE(message.find("line 8: "), std::string::npos) << message;
        EXPECT_NE(message.find("\"range\" for attribute syntax of value"), std::string::npos) << message;
    }
}

TEST(JtmlDtdTest, OlderRevisionsRefuseWhatTheyDoNotDeclare) {
    // The full ticket uses elements of the last revisions; the first revision lacks them.
    MicrosoftXmlParser parser(DtdPath(kRevisions[0].file));
    try {
        parser.ParseFile(TicketPath("jtml-ticket-full.xml"));
        ADD_FAILURE() << "the first revision accepted elements it does not declare";
    } catch (const ExceptionXmlFailure& e) {
        // The text is libxml2's validity error for an element the DTD lacks.
        EXPECT_NE(e.GetMessage().str().find("No declaration for element"), std::string::npos) << e.GetMessage();
    }
}

}  // namespace
}  // namespace pdcore
