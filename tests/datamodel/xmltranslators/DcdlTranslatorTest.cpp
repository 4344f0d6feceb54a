/*
 * Checks what a DcdlTranslator writes and reads for each contents choice. Stores builds the five
 * stores of one model and hands all of them to every translator it makes. Driver files carry
 * capabilities, then defaults and supplemental defaults when those stores hold anything; stock
 * files carry only current settings. An import changes only the stores its own contents choice
 * covers.
 */
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/translators/dcdltranslator/DcdlTranslator.h"

namespace xmltest {
namespace {

using namespace DataModelIds;

// The five stores of one model.
struct Stores {
    // The capabilities and current stores use their own setting kinds; supplemental and printer
    // are built like the defaults store.
    std::unique_ptr<Settings> capabilities = MakeStore(SETTINGS_CAPABILITIES);
    std::unique_ptr<Settings> defaults = MakeStore(SETTINGS_DEFAULT);
    std::unique_ptr<Settings> supplemental = MakeStore(SETTINGS_DEFAULT);
    std::unique_ptr<Settings> printer = MakeStore(SETTINGS_DEFAULT);
    std::unique_ptr<Settings> current = MakeStore(SETTINGS_CURRENT);

    // Each call makes a new translator over the same stores, so an export after an import sees
    // what that import wrote.
    std::unique_ptr<DcdlTranslator> Translator(DcdlTranslator::DcdlContentsOfInterestEnum contents) {
        return std::make_unique<DcdlTranslator>(contents, DcdlTranslator::EDCDL_FULLY_POPULATE_ON_IMPORT, Everything(),
                                                Everything(), *capabilities, *defaults, *supplemental, *printer,
                                                *current);
    }
    // legible is passed straight to the export; the round trip test uses both forms.
    std::string Export(DcdlTranslator::DcdlContentsOfInterestEnum contents, bool legible = false) {
        ByteBuffer buffer;
        Translator(contents)->ExportToBuffer(buffer, legible);
        return Text(buffer);
    }
};

// Resolves the feature name to its number through FeatureId and pairs it with the capability type.
SettingIdWithContext CapabilityPath(const char* feature, CapabilityTypeEnum type) {
    return SettingIdWithContext(CapabilityId(FeatureId(CKString(feature)).GetFeatureEnum(), type));
}

// States copies as the range 1 to 99 and sides as two supported values; each item and the list are
// marked specified before storing.
void StateCapabilities(Settings& capabilities) {
    RangeOfIntegerValue range(RangeOfInteger(1, 99));
    range.SetIsSpecified(true);
    // ASSERT inside a void helper only returns from the helper, so the calling test carries on.
    ASSERT_TRUE(capabilities.SetValue(CapabilityPath("copies", CAPTYPE_INT_RANGE), range));
    const FeatureId sides(CKString("sides"));
    ListOfValues values(AVTE_OPTION);
    for (const char* name : {"one-sided", "two-sided-long-edge"}) {
        auto item = std::make_unique<OptionValue>(ValueId(sides, CKString(name)));
        item->SetIsSpecified(true);
        values.AddAttributeValue(std::move(item));
    }
    values.SetIsSpecified(true);
    ASSERT_TRUE(capabilities.SetValue(CapabilityPath("sides", CAPTYPE_SUPPORTED_VALUES), values));
}

TEST(DcdlTranslatorTest, DriverFileWithoutDefaultsHoldsOnlyTheCapabilities) {
    Stores stores;
    StateCapabilities(*stores.capabilities);
    const std::string file = stores.Export(DcdlTranslator::EDCDL_DRIVER);
    // rfind at position 0 tests that the file starts with the XML declaration and the dcdl root
    // with version 2.0 and sema-version 2.05.
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dcdl version=\"2.0\" sema-version=\"2.05\" "
                         "xml:lang=\"en-US\">",
                         0),
              0u)
        << file;
    EXPECT_NE(file.find("<capabilities-attributes>"), std::string::npos);
    // With the defaults store empty, the default settings section is left out.
    EXPECT_EQ(file.find("default-settings-attributes"), std::string::npos);
    EXPECT_EQ(file.find("supplemental-defaults"), std::string::npos);

    stores.defaults->SetIntegerValue(Path("copies"), 1);
    const std::string withDefaults = stores.Export(DcdlTranslator::EDCDL_DRIVER);
    // Once defaults exist, their section follows the capabilities section; supplemental stays
    // absent because its store is empty.
    EXPECT_LT(withDefaults.find("<capabilities-attributes>"), withDefaults.find("<default-settings-attributes>"));
    EXPECT_EQ(withDefaults.find("supplemental-defaults"), std::string::npos);
}

TEST(DcdlTranslatorTest, StockFileHoldsOnlyCurrentSettings) {
    Stores stores;
    StateCapabilities(*stores.capabilities);
    stores.defaults->SetIntegerValue(Path("copies"), 1);
    stores.current->SetIntegerValue(Path("copies"), 5);
    // User stocks and printer stocks write the same shape: current settings only.
    for (auto contents : {DcdlTranslator::EDCDL_USER_STOCKS, DcdlTranslator::EDCDL_PRINTER_STOCKS}) {
        const std::string file = stores.Export(contents);
        EXPECT_NE(file.find("<current-settings><copies syntax=\"integer\">5</copies></current-settings>"),
                  std::string::npos)
            << file;
        EXPECT_EQ(file.find("capabilities-attributes"), std::string::npos);
        EXPECT_EQ(file.find("default-settings-attributes"), std::string::npos);
    }
}

TEST(DcdlTranslatorTest, DriverFileRoundTripsIntoFreshStores) {
    Stores stores;
    StateCapabilities(*stores.capabilities);
    stores.defaults->SetIntegerValue(Path("copies"), 1);
    stores.supplemental->SetStringValue(Path("job-name"), CKString("sup"));
    // Both compact and legible files must survive import and re-export unchanged.
    for (bool legible : {false, true}) {
        const std::string file = stores.Export(DcdlTranslator::EDCDL_DRIVER, legible);
        Stores fresh;
        fresh.Translator(DcdlTranslator::EDCDL_DRIVER)
            ->ImportFromBuffer(ByteBuffer::FromString(file), DcdlTranslator::E_ACTION_REPLACE);
        EXPECT_EQ(fresh.Export(DcdlTranslator::EDCDL_DRIVER, legible), file);
        // job-name returns to the supplemental store and not to defaults, so the two default
        // sections keep their stores apart.
        EXPECT_TRUE(fresh.supplemental->IsSpecified(Path("job-name")));
        EXPECT_EQ(fresh.defaults->GetAttributeValue(Path("job-name")), nullptr);
    }
}

TEST(DcdlTranslatorTest, StockTranslatorTakesOnlyCurrentSettingsFromADriverFile) {
    Stores source;
    StateCapabilities(*source.capabilities);
    source.defaults->SetIntegerValue(Path("copies"), 1);
    source.current->SetIntegerValue(Path("copies"), 9);
    const std::string driver = source.Export(DcdlTranslator::EDCDL_DRIVER);

    Stores target;
    target.defaults->SetIntegerValue(Path("copies"), 2);
    target.current->SetIntegerValue(Path("copies"), 3);
    // A printer-stocks translator reads a driver file here.
    target.Translator(DcdlTranslator::EDCDL_PRINTER_STOCKS)
        ->ImportFromBuffer(ByteBuffer::FromString(driver), DcdlTranslator::E_ACTION_REPLACE);
    // The driver file has no current settings: nothing at all changes.
    EXPECT_TRUE(target.capabilities->GetListOfAttributes().IsEmpty());
    std::int32_t copies = 0;
    EXPECT_EQ(target.defaults->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(target.current->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 3);

    // A stock file changes the current settings.
    const std::string stocks = source.Export(DcdlTranslator::EDCDL_USER_STOCKS);
    // A file written as user stocks is read by a printer-stocks translator and replaces the
    // current copies value.
    target.Translator(DcdlTranslator::EDCDL_PRINTER_STOCKS)
        ->ImportFromBuffer(ByteBuffer::FromString(stocks), DcdlTranslator::E_ACTION_REPLACE);
    EXPECT_EQ(target.current->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 9);
}

TEST(DcdlTranslatorTest, SectionNamesWithSurroundingSpaceAreSectionsOnImport) {
    Stores stores;
    // A root named capabilities-attributes counts as a document category; a bare capabilities root
    // does not.
    EXPECT_TRUE(stores.Translator(DcdlTranslator::EDCDL_DRIVER)
                    ->IsDocumentCategory(
                        XmlDomDocument::CreateDocument(CKString("capabilities-attributes")).GetDocumentElement()));
    EXPECT_FALSE(
        stores.Translator(DcdlTranslator::EDCDL_DRIVER)
            ->IsDocumentCategory(XmlDomDocument::CreateDocument(CKString("capabilities")).GetDocumentElement()));
}

TEST(DcdlTranslatorTest, DebugNames) {
    EXPECT_STREQ(DcdlTranslator::GetDebugDisplayString(DcdlTranslator::EDCDL_USER_STOCKS), "EDCDL_USER_STOCKS");
    // Values outside either enum give "UNKNOWN!" instead of a name.
    EXPECT_STREQ(DcdlTranslator::GetDebugDisplayString(static_cast<DcdlTranslator::DcdlContentsOfInterestEnum>(5)),
                 "UNKNOWN!");
    EXPECT_STREQ(
        DcdlTranslator::GetDebugDisplayStringForFullyPopulatePolicy(DcdlTranslator::EDCDL_FULLY_POPULATE_ON_IMPORT),
        "EDCDL_FULLY_POPULATE_ON_IMPORT");
    EXPECT_STREQ(DcdlTranslator::GetDebugDisplayStringForFullyPopulatePolicy(
                     static_cast<DcdlTranslator::DcdlFullyPopulateOnImportEnum>(22)),
                 "UNKNOWN!");
}

}  // namespace
}  // namespace xmltest
