/*
 * Tests the JTML ticket translator in both directions. Export writes a jtml root with at most two
 * groups, job-template-attributes and jtml-operation-attributes. The group for each element comes
 * from the element's name, not from the order its value entered the store, and features that
 * belong to neither group are dropped. Import runs the same path backward. A ticket the DTD
 * rejects throws ExceptionXmlFailure, and a value that does not parse throws JtmlParseException
 * naming the element's line; either failure leaves the store as it was. Helpers build a translator
 * over the source data folder and flatten a ticket into (group, element) pairs.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

namespace xmltest {
namespace {

// Root of the data folder the translator reads its DTD from; the build defines
// PDCORE_SOURCE_DATA_DIR.
CKString DataRoot() {
    return CKString(PDCORE_SOURCE_DATA_DIR);
}

// Exports the whole store (filter Everything) as ticket text; legible is passed straight to
// ExportToBuffer, and the round-trip test runs both settings.
std::string ExportTicket(Settings& store, bool legible = false) {
    JtmlTranslator translator(DataRoot(), Everything(), store);
    ByteBuffer buffer;
    translator.ExportToBuffer(buffer, legible);
    return Text(buffer);
}

// The group each top-level element of a ticket sits in.
std::vector<std::pair<std::string, std::string>> Placement(const std::string& ticket) {
    MicrosoftXmlParser parser;
    XmlDomDocument document = parser.Parse(ticket);
    std::vector<std::pair<std::string, std::string>> placement;
    // Only two levels are walked: the root's children are the groups and their children are the
    // features, so set members and range bounds never appear in the pairs.
    for (const XmlDomElement& group : document.GetDocumentElement().GetChildElements()) {
        for (const XmlDomElement& member : group.GetChildElements()) {
            placement.emplace_back(group.GetTagName().str(), member.GetTagName().str());
        }
    }
    return placement;
}

// The store receives copies, job-name and sides in that order, yet job-name is placed in the
// operation group; the pairs are compared as an ordered vector, so the order of the groups and of
// the members in each group are both pinned.
TEST(JtmlTranslatorTest, GroupsFollowTheElementNameWhateverTheStoreOrder) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 2);
    store->SetStringValue(Path("job-name"), CKString("report"));
    store->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("one-sided")));
    const auto placement = Placement(ExportTicket(*store));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"job-template-attributes", "copies"},
        {"job-template-attributes", "sides"},
        {"jtml-operation-attributes", "job-name"},
    };
    EXPECT_EQ(placement, expected);
}

TEST(JtmlTranslatorTest, TemplateFeaturesAloneGiveOneGroup) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 1);
    const std::string ticket = ExportTicket(*store);
    // With only a template feature, the operation group is not written at all, not even as an
    // empty element.
    EXPECT_EQ(ticket.find("jtml-operation-attributes"), std::string::npos);
    // The exact bytes pin the declaration, the DOCTYPE naming the DTD, the root's three attributes
    // and one trailing newline, with no whitespace between elements when legible is false.
    EXPECT_EQ(ticket,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE jtml SYSTEM \"jtml-v02030a.dtd\">\n"
              "<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\"><job-template-attributes>"
              "<copies syntax=\"integer\">1</copies></job-template-attributes></jtml>\n");
}

TEST(JtmlTranslatorTest, EmptyStoreWritesTheBareRoot) {
    auto store = MakeStore();
    const std::string ticket = ExportTicket(*store);
    // With no values the root is written self-closed, with no group element inside it.
    EXPECT_NE(ticket.find("<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\"/>"), std::string::npos)
        << ticket;
}

TEST(JtmlTranslatorTest, AFeatureOfNeitherGroupIsLeftOut) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 1);
    // vndr-booklet falls in neither category (see CategoriesByExactName), so export leaves it out
    // without failing and still writes copies.
    store->SetBooleanValue(Path("vndr-booklet"), true);
    const std::string ticket = ExportTicket(*store);
    EXPECT_EQ(ticket.find("vndr-booklet"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("<copies syntax=\"integer\">1</copies>"), std::string::npos) << ticket;
}

TEST(JtmlTranslatorTest, AValidTicketReadsBackFromBothGroups) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 2);
    store->SetStringValue(Path("job-name"), CKString(" quarterly report "));
    store->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("two-sided-short-edge")));
    // Each pass exports, imports into a fresh store and exports again with the same flag; equal
    // bytes show that both groups are read back, and the spaces around job-name survive the trip.
    for (bool legible : {false, true}) {
        const std::string ticket = ExportTicket(*store, legible);
        auto copy = MakeStore();
        JtmlTranslator reader(DataRoot(), Everything(), *copy);
        reader.ImportFromBuffer(ByteBuffer::FromString(ticket), JtmlTranslator::E_ACTION_REPLACE);
        EXPECT_EQ(ExportTicket(*copy, legible), ticket);
        CKString name;
        EXPECT_EQ(copy->GetStringValue(FeatureIdWithContext(FeatureId(CKString("job-name"))), name),
                  Settings::READ_SPECIFIED);
        EXPECT_EQ(name, " quarterly report ");
    }
}

TEST(JtmlTranslatorTest, AnInvalidTicketChangesNothing) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 4);
    JtmlTranslator translator(DataRoot(), Everything(), *store);
    // Each ticket breaks the DTD in a different way: a wrong syntax for copies, copies in the
    // wrong group, a root without its required attributes, and a different root element.
    const char* tickets[] = {
        // copies is an integer, and sits in the job-template group only
        "<?xml version=\"1.0\"?><jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">"
        "<job-template-attributes><copies syntax=\"keyword\">3</copies></job-template-attributes></jtml>",
        "<?xml version=\"1.0\"?><jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">"
        "<jtml-operation-attributes><copies syntax=\"integer\">3</copies></jtml-operation-attributes></jtml>",
        // the root's attributes are required
        "<?xml version=\"1.0\"?><jtml><job-template-attributes><copies syntax=\"integer\">3</copies>"
        "</job-template-attributes></jtml>",
        // another document altogether
        "<?xml version=\"1.0\"?><dcdl version=\"2.0\" sema-version=\"2.05\" xml:lang=\"en-US\"/>",
    };
    for (const char* ticket : tickets) {
        SCOPED_TRACE(ticket);
        // The rejection must be ExceptionXmlFailure, and afterwards copies must still read 4 as
        // specified, so a rejected ticket leaves the earlier value in place.
        EXPECT_THROW(translator.ImportFromBuffer(ByteBuffer::FromString(ticket), JtmlTranslator::E_ACTION_REPLACE),
                     ExceptionXmlFailure);
        std::int32_t copies = 0;
        EXPECT_EQ(store->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
                  Settings::READ_SPECIFIED);
        EXPECT_EQ(copies, 4);
    }
}

// Tickets the DTD accepts whose values do not read: the message names the element's line.
TEST(JtmlTranslatorTest, AValueThatDoesNotReadNamesItsLineAndChangesNothing) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 4);
    store->SetStringValue(Path("job-name"), CKString("kept"));
    JtmlTranslator translator(DataRoot(), Everything(), *store);
    const std::string head =
        "<?xml version=\"1.0\"?>\n<jtml version=\"1.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n";
    const struct {
        std::string body;
        const char* expected;
    } cases[] = {
        {"<jtml-operation-attributes><job-name syntax=\"name\">new</job-name></jtml-operation-attributes>\n"
         "<job-template-attributes>\n<copies syntax=\"integer\">lots</copies>\n</job-template-attributes></jtml>",
         "at line 5 holds 'lots'"},
        {"<job-template-attributes><copies syntax=\"integer\">4294967296</copies></job-template-attributes></jtml>",
         "at line 3 holds '4294967296'"},
        {"<job-template-attributes>\n<page-ranges syntax=\"1setOf\">\n<value syntax=\"rangeOfInteger\">\n"
         "<lower-bound syntax=\"integer\">1</lower-bound></value></page-ranges></job-template-attributes></jtml>",
         "'value' at line 5 lacks its 'upper-bound'"},
        {"<job-template-attributes><page-ranges syntax=\"1setOf\"><value syntax=\"rangeOfInteger\">\n"
         "<lower-bound syntax=\"integer\">1</lower-bound>\n\n<upper-bound syntax=\"integer\">two</upper-bound>"
         "</value></page-ranges></job-template-attributes></jtml>",
         "'upper-bound' at line 6 holds 'two'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            // If the import returns, ADD_FAILURE records it; only JtmlParseException is caught, so
            // any other exception type fails the test.
            translator.ImportFromBuffer(ByteBuffer::FromString(head + c.body), JtmlTranslator::E_ACTION_REPLACE);
            ADD_FAILURE() << "the ticket was read";
        } catch (const JtmlParseException& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
        // The first case holds a valid job-name before the bad copies; checking that job-name is
        // still "kept" shows that nothing from the ticket is applied when a later value fails.
        std::int32_t copies = 0;
        EXPECT_EQ(store->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
                  Settings::READ_SPECIFIED);
        EXPECT_EQ(copies, 4);
        CKString name;
        EXPECT_EQ(store->GetStringValue(FeatureIdWithContext(FeatureId(CKString("job-name"))), name),
                  Settings::READ_SPECIFIED);
        EXPECT_EQ(name, "kept");
    }
}

TEST(JtmlTranslatorTest, CategoriesByExactName) {
    // The two counts pin how many names each category table lists.
    EXPECT_EQ(GetJtmlOperationAttributeCount(), 11u);
    EXPECT_EQ(GetJtmlJobTemplateAttributeCount(), 167u);
    const struct {
        const char* name;
        eJtmlCategory category;
    } cases[] = {{"copies", JTML_CATEGORY_JOB_TEMPLATE},
                 {"job-name", JTML_CATEGORY_OPERATION},
                 {"job-password-encryption", JTML_CATEGORY_OPERATION},
                 {"lcds-tape-characteristics", JTML_CATEGORY_JOB_TEMPLATE},
                 {"ouput-device", JTML_CATEGORY_JOB_TEMPLATE},
                 {"Copies", JTML_CATEGORY_OTHER},
                 {" copies", JTML_CATEGORY_OTHER},
                 {"vndr-booklet", JTML_CATEGORY_OTHER},
                 {"", JTML_CATEGORY_OTHER}};
    // Lookup matches the exact name: a different case, a leading space or a vendor name all give
    // JTML_CATEGORY_OTHER.
    for (const auto& c : cases) EXPECT_EQ(GetJTMLCategory(c.name), c.category) << c.name;
}

TEST(JtmlTranslatorTest, ValidationDetailsNameTheShippedDtd) {
    auto store = MakeStore();
    // The validation details come from the root given to the constructor: "/data/root" joined with
    // "DTDs" and the DTD file named in the DOCTYPE line.
    JtmlTranslator translator(CKString("/data/root"), Everything(), *store);
    bool validate = false;
    CKString dtd;
    translator.GetXmlValidationDetails(validate, dtd);
    EXPECT_TRUE(validate);
    EXPECT_EQ(dtd, "/data/root/DTDs/jtml-v02030a.dtd");
}

}  // namespace
}  // namespace xmltest
