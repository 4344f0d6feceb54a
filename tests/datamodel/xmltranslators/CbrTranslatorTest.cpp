/*
 * Checks the CbrTranslator restriction export against a plain XML export of the same store, the
 * root element it writes, and a round trip. In the round trip, the export is imported into a new
 * store with replace and exported again, and the text must come back identical. Stores, paths and
 * text come from the shared XML test helpers.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "pdcore/datamodel/translators/cbrtranslator/CbrTranslator.h"

namespace xmltest {
namespace {

// An empty job-name is dropped from the restriction file, while the plain translator still writes
// it as an empty element that preserves space.
TEST(CbrTranslatorTest, EmptyStringsAreLeftOutOfTheRestrictionFileOnly) {
    auto store = MakeStore();
    store->SetStringValue(Path("job-name"), CKString());
    store->SetIntegerValue(Path("copies"), 2);
    CbrTranslator restrictions(Everything(), *store);
    ByteBuffer cbr;
    restrictions.ExportToBuffer(cbr, false);
    EXPECT_EQ(Text(cbr).find("job-name"), std::string::npos) << Text(cbr);
    EXPECT_NE(Text(cbr).find("<copies syntax=\"integer\">2</copies>"), std::string::npos) << Text(cbr);

    PlainXmlTranslator plain(*store, Everything());
    ByteBuffer xml;
    plain.ExportToBuffer(xml, false);
    EXPECT_NE(Text(xml).find("<job-name syntax=\"name\" xml:space=\"preserve\"/>"), std::string::npos) << Text(xml);
}

TEST(CbrTranslatorTest, RootCarriesSemaVersionFirstAndReadsBack) {
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 3);
    // An empty but specified 1setOf list is stored so the export must still write it as an empty
    // element.
    ListOfValues empty(AVTE_RANGEOFINTEGER);
    empty.SetIsSpecified(true);
    ASSERT_TRUE(store->SetValue(Path("page-ranges"), empty));
    CbrTranslator translator(Everything(), *store);
    // The translator works on the store it was given, compared by address.
    EXPECT_EQ(&translator.GetSettings(), store.get());
    bool validate = true;
    CKString dtd("x");
    // Both outputs are seeded with other values so the test sees the call set them: no validation
    // and an empty DTD.
    translator.GetXmlValidationDetails(validate, dtd);
    EXPECT_FALSE(validate);
    EXPECT_TRUE(dtd.IsEmpty());
    ByteBuffer cbr;
    translator.ExportToBuffer(cbr, false);
    const std::string text = Text(cbr);
    // The namespace declaration is written ahead of the attributes; among those sema-version
    // comes first.
    EXPECT_NE(
        text.find("<GetPrintContextBasedRestrictionsResponse xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "sema-version=\"2.06\" version=\"2.0\" xml:lang=\"en-US\">"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("<page-ranges syntax=\"1setOf\"/>"), std::string::npos) << text;

    auto copy = MakeStore();
    CbrTranslator reader(Everything(), *copy);
    reader.ImportFromBuffer(cbr, CbrTranslator::E_ACTION_REPLACE);
    std::int32_t copies = 0;
    EXPECT_EQ(copy->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 3);
    ByteBuffer again;
    reader.ExportToBuffer(again, false);
    // Identical text after import and export shows nothing is lost, including attribute order and
    // the empty page-ranges element.
    EXPECT_EQ(Text(again), text);
}

}  // namespace
}  // namespace xmltest
