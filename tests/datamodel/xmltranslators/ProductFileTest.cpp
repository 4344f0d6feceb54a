/*
 * Checks that a data model populated from a product data source reports exactly what that source
 * states, both for the built-in sample product and for a product folder read from
 * capabilities.xml. Model wraps a document-mode DataModelManager, populates it from one source at
 * construction, and reads supported values and integer ranges from the capabilities manager and
 * current values from the current settings. A fixture writes each test's capabilities file into a
 * temporary folder of its own. Further tests cover a missing file, an unreadable file and invalid
 * product ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/ProductFileDataSource.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore {
namespace {

using namespace DataModelIds;

struct Model {
    ProductStringLoader strings;
    // Members initialize in declaration order, so strings must stay declared before manager, which
    // is handed the loader in its initializer.
    DataModelManager manager{DM_MODE_DOCUMENT, CKString(), strings, false, false};

    explicit Model(DataSource& source) {
        std::vector<DataSource*> sources{&source};
        manager.PopulateFromSourceData(sources);
    }
    // Names come back in the order the capabilities manager gives them, and the tests compare
    // ordered vectors, so that order is pinned.
    std::vector<std::string> Supported(const char* keyword) {
        std::vector<ValueId> values;
        manager.GetCapabilitiesManager().GetSupportedValues(FeatureIdWithContext(FeatureId(CKString(keyword))), values);
        std::vector<std::string> names;
        for (const ValueId& value : values) names.push_back(value.GetValueName().str());
        return names;
    }
    std::string Current(const char* keyword) {
        const AttributeValue* value =
            manager.GetCurrentSettingsRef().GetAttributeValue(SettingIdWithContext(FeatureId(CKString(keyword))));
        // A setting with no value reads as "(none)", which lets a test tell a missing value from
        // any written one.
        return value == nullptr ? std::string("(none)") : value->GetAsSemaString().str();
    }
    std::vector<RangeOfInteger> Ranges(const char* keyword) {
        std::vector<RangeOfInteger> ranges;
        manager.GetCapabilitiesManager().GetIntegerRanges(FeatureIdWithContext(FeatureId(CKString(keyword))), ranges);
        return ranges;
    }
};

TEST(ProductFileTest, SampleProductStatesWhatItsFileGives) {
    SampleProductDataSource sample;
    Model model(sample);
    EXPECT_EQ(model.Ranges("copies"), std::vector<RangeOfInteger>{RangeOfInteger(1, 9999)});
    EXPECT_EQ(model.Current("copies"), "1");
    // Each feature maps to its expected supported values, in order, and to its current value.
    const std::map<std::string, std::pair<std::vector<std::string>, std::string>> options = {
        {"sides", {{"one-sided", "two-sided-long-edge", "two-sided-short-edge"}, "one-sided"}},
        {"sheet-collate", {{"collated", "uncollated"}, "collated"}},
        {"vndr-media-size-option",
         {{"Letter", "Legal", "Executive", "A4", "A5", "A3", "Tabloid", "Env_10", "Env_Dl", "Custom"}, "Letter"}},
        {"media-type",
         {{"stationery", "bond", "transparency", "labels", "envelope", "glossy", "cardstock", "recycled"},
          "stationery"}},
        {"output-bin", {{"automatic", "top", "stacker-1", "stacker-2", "side-tray"}, "automatic"}},
        {"color-effects-type", {{"color", "monochrome-grayscale"}, "color"}},
    };
    // std::map iterates in key order, not in the order the entries are listed above.
    for (const auto& [keyword, expected] : options) {
        SCOPED_TRACE(keyword);
        EXPECT_EQ(model.Supported(keyword.c_str()), expected.first);
        EXPECT_EQ(model.Current(keyword.c_str()), expected.second);
    }
}

class ProductFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this fixture in parallel.
        m_root = std::filesystem::path(::testing::TempDir()) /
                 ("product-file-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing the folder first clears anything left by an earlier run of the same test before
        // products/small is created.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "products" / "small");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }
    void WriteCapabilities(const std::string& text) {
        // The temporary ofstream is flushed and closed at the end of the statement, so the file is
        // complete before a data source reads it.
        std::ofstream(m_root / "products" / "small" / "capabilities.xml", std::ios::binary) << text;
    }
    CKString Root() const { return CKString(m_root.string()); }

    std::filesystem::path m_root;
};

TEST_F(ProductFolderTest, AProductIsWhatItsCapabilitiesFileSays) {
    WriteCapabilities(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<dcdl version=\"2.0\" sema-version=\"2.05\" xml:lang=\"en-US\">\n"
        "  <capabilities-attributes>\n"
        "    <copies-range syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">1</lower-bound>"
        "<upper-bound syntax=\"integer\">50</upper-bound></copies-range>\n"
        "    <sides-values syntax=\"1setOf\"><value syntax=\"keyword\">one-sided</value></sides-values>\n"
        "  </capabilities-attributes>\n"
        "  <default-settings-attributes>\n"
        "    <copies syntax=\"integer\">2</copies>\n"
        "    <sides syntax=\"keyword\">one-sided</sides>\n"
        "  </default-settings-attributes>\n"
        "</dcdl>\n");
    // The source takes a product id and a root, and reads root/products/small/capabilities.xml as
    // written above.
    ProductFileDataSource source(CKString("small"), Root());
    Model model(source);
    // copies-range becomes the integer range for copies and sides-values becomes the supported
    // list, while default-settings-attributes give the current values; media-type is stated
    // nowhere, so its supported list is empty.
    EXPECT_EQ(model.Ranges("copies"), std::vector<RangeOfInteger>{RangeOfInteger(1, 50)});
    EXPECT_EQ(model.Supported("sides"), std::vector<std::string>{"one-sided"});
    EXPECT_EQ(model.Current("copies"), "2");
    EXPECT_EQ(model.Current("sides"), "one-sided");
    EXPECT_TRUE(model.Supported("media-type").empty());
}

TEST_F(ProductFolderTest, AProductWithoutAFileStatesNothing) {
    // Without a capabilities file, population still succeeds but states nothing: copies has no
    // range and no current value.
    ProductFileDataSource source(CKString("small"), Root());
    Model model(source);
    EXPECT_TRUE(model.Ranges("copies").empty());
    EXPECT_EQ(model.Current("copies"), "(none)");
}

TEST_F(ProductFolderTest, ABrokenFileStopsThePopulation) {
    // Unterminated XML makes population throw ExceptionXmlFailure instead of producing an empty
    // product.
    WriteCapabilities("<dcdl><capabilities-attributes>");
    ProductFileDataSource source(CKString("small"), Root());
    ProductStringLoader strings;
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    std::vector<DataSource*> sources{&source};
    EXPECT_THROW(manager.PopulateFromSourceData(sources), ExceptionXmlFailure);
}

TEST(ProductFileDataSourceTest, ProductIdsAreSingleFolderNames) {
    // Parent, nested, empty and current-folder ids are all refused by the one-argument constructor
    // with ExceptionInvalidArgument.
    for (const char* id : {"..", "a/b", "", "."}) {
        EXPECT_THROW(ProductFileDataSource(CKString(id)), ExceptionInvalidArgument) << id;
    }
}

}  // namespace
}  // namespace pdcore
