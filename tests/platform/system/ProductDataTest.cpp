/*
 * Tests for ProductData, which describes one printer product: its id, model name, controller
 * family, platform version, rated speed and option bits. Values come from parsed product.ini text
 * in key = value lines, from a product folder under the data folder loaded by id, or from the
 * constructor. LoadFile then reads further files only from inside that product's folder and
 * refuses paths that would leave it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SystemTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductData.h"

namespace pdcore {
namespace {

using test::TempDirectory;

TEST(ProductDataTest, SampleProductLoads) {
    // The product is loaded from the default data folder, so the sample product must be present
    // there.
    const ProductData product = ProductData::Load("sample-office");
    EXPECT_EQ(product.GetProductUniqueId(), CKString("sample-office"));
    EXPECT_EQ(product.GetModelName(), CKString("Sample Office Color 4500"));
    EXPECT_EQ(product.GetControllerFamily(), 8431);
    EXPECT_EQ(product.GetPlatformVersion(), CKString("1.0"));
    EXPECT_EQ(product.GetRatedSpeed(), 45);
    EXPECT_EQ(product.GetProductOptions(), 0U);
    EXPECT_NE(product.LoadFile("product.ini").GetAsString().find("model-name = Sample Office Color 4500"),
              std::string::npos);
    EXPECT_NE(product.LoadFile("strings.txt").GetAsString().find("[strings]"), std::string::npos);
}

TEST(ProductDataTest, NoProductMeansNoControllerFamily) {
    const ProductData none;
    // A default ProductData has no folder, so it reports the fixed family shown here and speed 0,
    // and it cannot load any file.
    EXPECT_EQ(none.GetControllerFamily(), 5001);
    EXPECT_EQ(none.GetRatedSpeed(), 0);
    EXPECT_TRUE(none.GetProductDirectory().IsEmpty());
    EXPECT_THROW(none.LoadFile("autoconfig.txt"), ExceptionFileNotFound);

    // A product built in code has values but no folder, so LoadFile still fails with not-found
    // rather than reading anything.
    const ProductData inCode("UNIV", 8434, "Universal", "2.0", 30, 0x800);
    EXPECT_EQ(inCode.GetProductUniqueId(), CKString("UNIV"));
    EXPECT_EQ(inCode.GetProductOptions() & 0x800, 0x800U);
    EXPECT_THROW(inCode.LoadFile("autoconfig.txt"), ExceptionFileNotFound);
}

TEST(ProductDataTest, ParsesEveryKeyAndIgnoresUnknownOnes) {
    // The text exercises leading non-ASCII bytes, a comment line, spaces around keys and values, a
    // CRLF ending, hex option bits filling all 64 bits, and a key the parser does not know.
    const ProductData product = ProductData::Parse("p",
                                                   "\xEF\xBB\xBF# comment\n"
                                                   "  model-name =  Model \xE2\x84\xA2 X  \r\n"
                                                   "controller-family=8430\n"
                                                   "platform-version = 2.1.3\n"
                                                   "rated-speed = 120\n"
                                                   "product-options = 0xFFFFFFFFFFFFFFFF\n"
                                                   "future-key = whatever\n",
                                                   "product.ini");
    // Spaces inside the value stay; only the outer ones are trimmed, and the carriage return is
    // dropped.
    EXPECT_EQ(product.GetModelName(), CKString("Model \xE2\x84\xA2 X"));
    EXPECT_EQ(product.GetControllerFamily(), 8430);
    EXPECT_EQ(product.GetPlatformVersion(), CKString("2.1.3"));
    EXPECT_EQ(product.GetRatedSpeed(), 120);
    EXPECT_EQ(product.GetProductOptions(), 0xFFFFFFFFFFFFFFFFULL);
    // Options also accept a decimal number.
    EXPECT_EQ(ProductData::Parse("p", "product-options = 2048\n", "x").GetProductOptions(), 2048U);
}

TEST(ProductDataTest, MalformedFilesRaiseCorruptData) {
    for (const char* text :
         {"no equals sign\n", "controller-family = family\n", "rated-speed = -5\n", "rated-speed = 12ppm\n",
          "product-options = 0x\n", "product-options = 0x1FFFFFFFFFFFFFFFF\n", "controller-family = 99999999999\n"}) {
        EXPECT_THROW(ProductData::Parse("p", text, "product.ini"), ExceptionCorruptData) << text;
    }
}

class ProductFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture puts secret.txt in products/, one level above p1's folder, so a path that
        // climbs out of p1 would reach a real file.
        std::filesystem::create_directories(m_data.File("products/p1/maps"));
        std::ofstream(m_data.File("products/p1/product.ini")) << "model-name = P1\nrated-speed = 20\n";
        std::ofstream(m_data.File("products/p1/maps/auto.txt")) << "a;b;c";
        std::ofstream(m_data.File("products/secret.txt")) << "outside";
    }
    TempDirectory m_data;
};

TEST_F(ProductFilesTest, LoadFileReadsInsideTheProductFolderOnly) {
    const ProductData product = ProductData::Load("p1", m_data.Path());
    EXPECT_EQ(product.GetDataDirectory(), CKString(m_data.Path()));
    EXPECT_EQ(product.GetProductDirectory(), CKString(m_data.File("products/p1")));
    EXPECT_EQ(product.LoadFile("maps/auto.txt").GetAsString(), "a;b;c");
    EXPECT_THROW(product.LoadFile("missing.txt"), ExceptionFileNotFound);
    // A folder name is reported as not found, since only regular files are read.
    EXPECT_THROW(product.LoadFile("maps"), ExceptionFileNotFound);
    // Each path is absolute or empty, has an empty component, or climbs above the product folder,
    // so it is refused as an invalid argument instead of being read.
    for (const char* escaping : {"../secret.txt", "/etc/passwd", "maps/../../secret.txt", "", "maps//auto.txt"}) {
        EXPECT_THROW(product.LoadFile(escaping), ExceptionInvalidArgument) << escaping;
    }
}

TEST_F(ProductFilesTest, ProductIdsMustNameOneFolder) {
    // An id must be a single safe folder name; anything that could point elsewhere, under or
    // outside products/, fails as an invalid argument.
    for (const char* bad : {"..", "../products/p1", "p1/..", "/tmp", "", "a\\b"}) {
        EXPECT_THROW(ProductData::Load(bad, m_data.Path()), ExceptionInvalidArgument) << bad;
    }
    // A well-formed id with no folder behind it is reported as not found instead.
    EXPECT_THROW(ProductData::Load("p2", m_data.Path()), ExceptionFileNotFound);
}

}  // namespace
}  // namespace pdcore
