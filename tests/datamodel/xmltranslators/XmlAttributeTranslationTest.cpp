/*
 * Exercises the generic XML attribute translator through PlainXmlTranslator, reading and writing a
 * settings store under a root element. The export tests cover how each kind of value is written
 * (ranges as bounds, names with xml:space preserve, empty lists, unspecified values) and check
 * that output follows keyword order rather than store order. The import tests cover lenient
 * reading (unknown elements and values skipped, dateTime read as unspecified, boolean texts) and
 * all-or-nothing failure for values that do not read and documents that do not parse. The
 * remaining tests cover the three list actions and a byte-identical round trip.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/KavonException.h"

namespace xmltest {
namespace {

// emptyLists goes to the translator and decides whether an empty list is written as an empty
// element or left out.
std::string Export(Settings& store, bool emptyLists = true) {
    PlainXmlTranslator translator(store, Everything(), emptyLists);
    ByteBuffer buffer;
    translator.ExportToBuffer(buffer, false);
    return Text(buffer);
}

// Wraps body in a root element so tests pass only the feature elements; the list action defaults
// to replace.
void Import(
    Settings& store, const std::string& body,
    AttributeTranslatorForXml::ImportListOfValuesActionEnum action = AttributeTranslatorForXml::E_ACTION_REPLACE) {
    PlainXmlTranslator translator(store, Everything());
    translator.ImportFromBuffer(ByteBuffer::FromString("<root>" + body + "</root>"), action);
}

// The list and each of its items are marked specified. The ASSERT inside this void helper returns
// only from the helper, so the calling test continues after a failed SetValue.
void SetPageRanges(Settings& store, std::initializer_list<std::pair<int, int>> ranges) {
    ListOfValues list(AVTE_RANGEOFINTEGER);
    for (const auto& [lower, upper] : ranges) {
        auto item = std::make_unique<RangeOfIntegerValue>(RangeOfInteger(lower, upper));
        item->SetIsSpecified(true);
        list.AddAttributeValue(std::move(item));
    }
    list.SetIsSpecified(true);
    ASSERT_TRUE(store.SetValue(Path("page-ranges"), list));
}

TEST(XmlAttributeTranslationTest, RangeIsWrittenAsBoundsOfSyntaxInteger) {
    auto store = MakeStore();
    SetPageRanges(*store, {{2, 10}});
    // A range is a value element of syntax rangeOfInteger with integer lower-bound and upper-bound
    // children, so 2..10 is written as bounds 2 and 10.
    EXPECT_NE(Export(*store).find("<page-ranges syntax=\"1setOf\"><value syntax=\"rangeOfInteger\">"
                                  "<lower-bound syntax=\"integer\">2</lower-bound>"
                                  "<upper-bound syntax=\"integer\">10</upper-bound></value></page-ranges>"),
              std::string::npos)
        << Export(*store);
}

TEST(XmlAttributeTranslationTest, NamesKeepTheirSpaceAndKeywordsDoNot) {
    auto store = MakeStore();
    store->SetStringValue(Path("job-name"), CKString("  two  spaces "));
    store->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("two-sided-long-edge")));
    const std::string xml = Export(*store);
    // Names carry xml:space preserve and keep their leading, doubled and trailing spaces; keywords
    // get no such attribute.
    EXPECT_NE(xml.find("<job-name syntax=\"name\" xml:space=\"preserve\">  two  spaces </job-name>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<sides syntax=\"keyword\">two-sided-long-edge</sides>"), std::string::npos) << xml;

    auto copy = MakeStore();
    // Takes the text between the root tags (6 is the length of "<root>") because Import wraps its
    // body in a root again.
    Import(*copy, xml.substr(xml.find("<root>") + 6, xml.find("</root>") - xml.find("<root>") - 6));
    CKString name;
    EXPECT_EQ(copy->GetStringValue(FeatureIdWithContext(FeatureId(CKString("job-name"))), name),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(name, "  two  spaces ");
}

TEST(XmlAttributeTranslationTest, AttributesAreWrittenInKeywordOrderWhateverTheStoreOrder) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 2);
    store->SetStringValue(Path("job-name"), CKString("report"));
    store->SetOptionValue(
        Path("document-format"),
        ValueId::GetValueIdForStringValue(FeatureId(CKString("document-format")), CKString("application/pdf")));
    auto reversed = MakeStore();
    reversed->SetStringValue(Path("job-name"), CKString("report"));
    reversed->SetOptionValue(
        Path("document-format"),
        ValueId::GetValueIdForStringValue(FeatureId(CKString("document-format")), CKString("application/pdf")));
    reversed->SetIntegerValue(Path("copies"), 2);
    const std::string xml = Export(*store);
    // Two stores filled in opposite orders export the same bytes, with copies, document-format and
    // job-name in keyword order.
    EXPECT_EQ(xml, Export(*reversed));
    EXPECT_LT(xml.find("<copies"), xml.find("<document-format"));
    EXPECT_LT(xml.find("<document-format"), xml.find("<job-name"));
}

TEST(XmlAttributeTranslationTest, EmptyListIsAnEmptyElementUnlessTheFormatLeavesItOut) {
    auto store = MakeStore();
    ListOfValues empty(AVTE_RANGEOFINTEGER);
    empty.SetIsSpecified(true);
    ASSERT_TRUE(store->SetValue(Path("page-ranges"), empty));
    // With emptyLists true, an empty specified list is a self-closed 1setOf element; with false,
    // page-ranges is not written at all.
    EXPECT_NE(Export(*store, true).find("<page-ranges syntax=\"1setOf\"/>"), std::string::npos) << Export(*store, true);
    EXPECT_EQ(Export(*store, false).find("page-ranges"), std::string::npos) << Export(*store, false);
}

TEST(XmlAttributeTranslationTest, UnspecifiedValuesAreLeftOutUnderOnlySpecified) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 2);
    // Marking copies unspecified after setting it keeps it out of the export under the default
    // filter.
    store->SetIsSpecified(Path("copies"), false);
    EXPECT_EQ(Export(*store).find("copies"), std::string::npos);
}

TEST(XmlAttributeTranslationTest, DateTimeImportsAsUnspecified) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 4);
    // A dateTime value is not read as an integer: copies ends unspecified rather than keeping 4 or
    // failing the import.
    Import(*store, "<copies syntax=\"dateTime\">2026-12-13T10:00:00</copies>");
    std::int32_t copies = 0;
    EXPECT_EQ(store->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_UNSPECIFIED);
}

TEST(XmlAttributeTranslationTest, BooleanTextsThatCountAsTrue) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true},  {"TRUE", true},   {"1", true},  {"yes", true},
                 {"True", false}, {"false", false}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto store = MakeStore();
        Import(*store, std::string("<vndr-booklet syntax=\"boolean\">") + c.text + "</vndr-booklet>");
        // value starts opposite to the expected result, so a read that never assigns it is caught.
        bool value = !c.value;
        EXPECT_EQ(store->GetBooleanValue(FeatureIdWithContext(FeatureId(CKString("vndr-booklet"))), value),
                  Settings::READ_SPECIFIED);
        EXPECT_EQ(value, c.value);
    }
}

TEST(XmlAttributeTranslationTest, UnknownElementsAndValuesAreSkipped) {
    auto store = MakeStore();
    // An unknown element and an unknown keyword value are skipped without an error, copies after
    // them is still read, and sides stays absent.
    Import(*store,
           "<no-such-feature syntax=\"integer\">1</no-such-feature>"
           "<sides syntax=\"keyword\">no-such-side</sides>"
           "<copies syntax=\"integer\">3</copies>");
    std::int32_t copies = 0;
    EXPECT_EQ(store->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(store->GetAttributeValue(Path("sides")), nullptr);
}

TEST(XmlAttributeTranslationTest, AValueThatDoesNotReadChangesNothing) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 4);
    store->SetStringValue(Path("job-name"), CKString("kept"));
    for (const char* body :
         {"<copies syntax=\"integer\">many</copies>", "<copies syntax=\"integer\">99999999999</copies>",
          "<page-ranges syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound "
          "syntax=\"integer\">1</lower-bound></value></page-ranges>"}) {
        SCOPED_TRACE(body);
        // job-name precedes each bad value (text that is not a number, a number beyond 32 bits, a
        // range without its upper bound), so "kept" surviving shows that nothing is applied once
        // any value fails.
        EXPECT_THROW(Import(*store, std::string("<job-name syntax=\"name\">lost</job-name>") + body),
                     JtmlParseException);
        EXPECT_TRUE(store->IsSpecified(Path("copies")));
        CKString name;
        store->GetStringValue(FeatureIdWithContext(FeatureId(CKString("job-name"))), name);
        EXPECT_EQ(name, "kept");
    }
}

TEST(XmlAttributeTranslationTest, MalformedDocumentChangesNothing) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 4);
    PlainXmlTranslator translator(*store, Everything());
    // The missing closing root tag makes parsing fail with ExceptionXmlFailure, and copies stays
    // specified.
    EXPECT_THROW(translator.ImportFromBuffer(ByteBuffer::FromString("<root><copies syntax=\"integer\">5</copies>"),
                                             AttributeTranslatorForXml::E_ACTION_REPLACE),
                 ExceptionXmlFailure);
    EXPECT_TRUE(store->IsSpecified(Path("copies")));
}

TEST(XmlAttributeTranslationTest, ListActionsReplaceAddOrMerge) {
    const std::string ranges =
        "<page-ranges syntax=\"1setOf\">"
        "<value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">1</lower-bound>"
        "<upper-bound syntax=\"integer\">2</upper-bound></value>"
        "<value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">5</lower-bound>"
        "<upper-bound syntax=\"integer\">6</upper-bound></value></page-ranges>";
    const struct {
        AttributeTranslatorForXml::ImportListOfValuesActionEnum action;
        std::size_t items;
    } cases[] = {{AttributeTranslatorForXml::E_ACTION_REPLACE, 2},
                 {AttributeTranslatorForXml::E_ACTION_ADD, 4},
                 {AttributeTranslatorForXml::E_ACTION_MERGE, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(AttributeTranslatorForXml::GetDebugDisplayString(c.action));
        auto store = MakeStore();
        SetPageRanges(*store, {{1, 2}, {8, 9}});
        Import(*store, ranges, c.action);
        const AttributeValue* stored = store->GetAttributeValue(Path("page-ranges"));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetListValue().GetNumberOfAttributes(), c.items);
        EXPECT_TRUE(store->IsSpecified(Path("page-ranges")));
    }
}

TEST(XmlAttributeTranslationTest, RoundTripGivesTheSameBytes) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 7);
    // Characters XML must escape, a resolution value and a two-range list must all come back to
    // the same bytes after a write and a read, in both layouts.
    store->SetStringValue(Path("job-name"), CKString("a < b & \"c\""));
    store->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("one-sided")));
    store->SetResolutionValues(Path("printer-resolution"), Resolution(600, 1200, 3));
    SetPageRanges(*store, {{1, 3}, {7, 7}});
    for (bool legible : {false, true}) {
        PlainXmlTranslator first(*store, Everything());
        ByteBuffer written;
        first.ExportToBuffer(written, legible);
        auto copy = MakeStore();
        PlainXmlTranslator second(*copy, Everything());
        second.ImportFromBuffer(written, AttributeTranslatorForXml::E_ACTION_REPLACE);
        ByteBuffer again;
        second.ExportToBuffer(again, legible);
        EXPECT_EQ(Text(written), Text(again));
    }
}

}  // namespace
}  // namespace xmltest
