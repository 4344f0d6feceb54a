/*
 * Tests StringTable parsing and lookup, then the two loaders built on it, TextResourceLoader and
 * ProductStringLoader. Parse takes the table text and a source name that appears in error
 * messages. Its three sections map numbers, keywords or both to texts, and Override lays a second
 * table over the first. Loaders read either the shipped data files, with a product's own strings
 * layered over the common table, or a table given in memory. A missing entry gives empty text and
 * a debug log line, while broken or missing files raise ExceptionCorruptData,
 * ExceptionFileNotFound or ExceptionInvalidArgument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SystemTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/DataFiles.h"
#include "pdcore/platform/system/ProductData.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/StringTable.h"
#include "pdcore/platform/system/TextResourceLoader.h"

namespace pdcore {
namespace {

using test::TempDirectory;

TEST(StringTableTest, ParsesSectionsKeysAndEscapes) {
    // The input mixes CRLF and LF line ends, a comment and a blank line, and a repeated key 7. Its
    // [values] section has rows with only a number or only a keyword. Each row is tab-separated:
    // [strings] rows hold number and text, while [values] and [features] rows hold number, keyword
    // and text.
    const StringTable table = StringTable::Parse(
        "\xEF\xBB\xBF# comment\r\n"
        "\n"
        "[strings]\n"
        "34605\t%s x %s mm\r\n"
        "7\tone\\ttwo\\nthree \\\\ end\n"
        "7\treplaced\n"
        "[values]\n"
        "6436\tA4\tA4 (210 x 297 mm)\n"
        "\tonly-keyword\tBy keyword\n"
        "9999\t\tBy number\n"
        "[features]\n"
        "43\tcopies\tCopies\n",
        "test");
    EXPECT_EQ(table.FindString(34605), CKString("%s x %s mm"));
    // A repeated number keeps the last row, so the escaped text on the first row 7 is replaced by
    // "replaced".
    EXPECT_EQ(table.FindString(7), CKString("replaced"));
    EXPECT_FALSE(table.FindString(8).has_value());
    EXPECT_EQ(table.FindValue(6436), CKString("A4 (210 x 297 mm)"));
    // A [values] row with both number and keyword can be found by either key.
    EXPECT_EQ(table.FindValue("A4"), CKString("A4 (210 x 297 mm)"));
    EXPECT_FALSE(table.FindValue("a4").has_value());  // keywords are exact
    // An empty number column stores the row under its keyword only, and the next row, with an
    // empty keyword column, is stored under its number only.
    EXPECT_EQ(table.FindValue("only-keyword"), CKString("By keyword"));
    EXPECT_EQ(table.FindValue(9999), CKString("By number"));
    // Sections are separate maps: 6436 exists in [values] but not in [features].
    EXPECT_FALSE(table.FindFeature(6436).has_value());
    EXPECT_EQ(table.FindFeature(43), CKString("Copies"));
    EXPECT_EQ(table.FindFeature("copies"), CKString("Copies"));

    const StringTable escapes = StringTable::Parse("[strings]\n1\tone\\ttwo\\nthree \\\\ end\n", "test");
    EXPECT_EQ(escapes.FindString(1), CKString("one\ttwo\nthree \\ end"));
}

// Each malformed input must raise ExceptionCorruptData whose message holds the source name, the
// word "line" and a phrase naming the problem.
TEST(StringTableTest, MalformedLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The cases are a row before any section, non-numeric and negative numbers, too few or too
    // many columns, an unknown escape, and a backslash at the end of a line. They also cover a
    // [values] row lacking a column, a row with both number and keyword empty, and an unknown
    // section name.
    const Case cases[] = {
        {"1\tno section\n", "outside a section"},  {"[strings]\nx\ttext\n", "not a number"},
        {"[strings]\n-1\ttext\n", "not a number"}, {"[strings]\n1\n", "expected"},
        {"[strings]\n1\ta\tb\n", "expected"},      {"[strings]\n1\tbad \\q escape\n", "escape"},
        {"[strings]\n1\ttrailing \\\n", "escape"}, {"[values]\n1\tkeyword\n", "expected"},
        {"[values]\n\t\ttext\n", "neither"},       {"[values]\nabc\tkeyword\ttext\n", "not a number"},
        {"[other]\n", "unknown section"},
    };
    for (const auto& c : cases) {
        try {
            StringTable::Parse(c.text, "table.txt");
            // Reached only if Parse returned normally; an exception of another type escapes the
            // loop and fails the test through gtest.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ExceptionCorruptData& error) {
            const std::string message = error.GetMessage().GetAsMultiByte();
            EXPECT_NE(message.find("table.txt line "), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

// Override replaces an entry only when the overriding table has the same key in the same section.
// Keyword and number keys are independent, so overriding "five" leaves the lookup by 5 at its old
// text.
TEST(StringTableTest, OverrideReplacesOnlyMatchingKeys) {
    StringTable common = StringTable::Parse("[strings]\n1\tone\n2\ttwo\n[values]\n5\tfive\tFive\n", "common");
    common.Override(StringTable::Parse("[strings]\n2\tTWO\n[values]\n\tfive\tFIVE\n", "product"));
    EXPECT_EQ(common.FindString(1), CKString("one"));
    EXPECT_EQ(common.FindString(2), CKString("TWO"));
    EXPECT_EQ(common.FindValue("five"), CKString("FIVE"));
    EXPECT_EQ(common.FindValue(5), CKString("Five"));
}

// Reads the data files that ship with the library; every listed id must have non-empty text in the
// common table.
TEST(StringTableTest, ShippedTablesHaveTheTextsTheLibraryUses) {
    const TextResourceLoader resources;
    EXPECT_EQ(resources.GetString(34605), CKString("%s x %s mm"));
    // The static LoadResourceString gives the same text as an instance.
    EXPECT_EQ(TextResourceLoader::LoadResourceString(34605), CKString("%s x %s mm"));
    const ProductStringLoader common;
    for (unsigned id : {301U, 302U, 303U, 304U, 305U, 306U, 387U, 502U, 533U, 1046U, 6730U, 10354U}) {
        EXPECT_FALSE(common.GetString(id).IsEmpty()) << id;
    }
    EXPECT_EQ(common.GetString(6730), CKString("Custom Size"));
    EXPECT_EQ(common.GetStringForValue(6436), CKString("A4 (210 x 297 mm)"));
    EXPECT_EQ(common.GetStringForValue("monday"), CKString("Monday"));
    EXPECT_EQ(common.GetStringForFeature(43), CKString("Copies"));
    EXPECT_EQ(common.GetStringForFeature("days-of-week"), CKString("Days of the Week"));
}

// Redirects the Logger to collect lines at debug level, then makes six lookups that each miss.
TEST(StringTableTest, MissingEntriesGiveEmptyTextAndADebugLine) {
    std::vector<std::string> lines;
    const LogLevel oldLevel = Logger::GetLevel();
    Logger::SetLevel(LogLevel::Debug);
    Logger::Sink oldSink = Logger::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    const ProductStringLoader loader(StringTable::Parse("[strings]\n1\tone\n", "memory"));
    EXPECT_TRUE(loader.GetString(424242).IsEmpty());
    EXPECT_TRUE(loader.GetStringForValue(9999).IsEmpty());
    EXPECT_TRUE(loader.GetStringForValue("no-such-value").IsEmpty());
    EXPECT_TRUE(loader.GetStringForFeature(1).IsEmpty());
    EXPECT_TRUE(loader.GetStringForFeature("no-such-feature").IsEmpty());
    // A default-constructed StringTable is empty, so this TextResourceLoader misses too and logs
    // the sixth line.
    EXPECT_TRUE(TextResourceLoader(StringTable()).GetString(5).IsEmpty());
    // Sink and level are restored before the assertions: ASSERT_EQ returns early, and a sink left
    // installed would keep a reference to the local vector after the test ends.
    Logger::SetSink(oldSink);
    Logger::SetLevel(oldLevel);
    // One line per miss; the first names the missing number 424242 and the third the missing
    // keyword.
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_NE(lines[0].find("424242"), std::string::npos);
    EXPECT_NE(lines[2].find("no-such-value"), std::string::npos);
}

// A product id selects product strings layered over the common table, and entries the product
// lacks fall back to the common text.
TEST(StringTableTest, ProductStringsOverrideTheCommonTable) {
    const ProductStringLoader product("sample-office");
    const ProductStringLoader common;
    EXPECT_EQ(product.GetProductId(), CKString("sample-office"));
    EXPECT_EQ(common.GetString(10354), CKString("High Capacity Feeder"));
    EXPECT_EQ(product.GetString(10354), CKString("Tray 6 (2,000-Sheet Feeder)"));
    EXPECT_EQ(product.GetString(301), CKString("Tray 1"));  // not overridden
    EXPECT_EQ(product.GetStringForValue("high-capacity-feeder"), CKString("2,000-Sheet Feeder"));
    EXPECT_EQ(product.GetStringForValue(7162), CKString("2,000-Sheet Feeder"));
    // Loading ProductData first gives the same layering as naming the product.
    EXPECT_EQ(ProductStringLoader(ProductData::Load("sample-office")).GetString(10354),
              CKString("Tray 6 (2,000-Sheet Feeder)"));
    // A ProductData built in code still gets the common text for 10354.
    const ProductStringLoader inCode(ProductData("UNIV", 8434, "Universal", "1.0", 30, 0));
    EXPECT_EQ(inCode.GetProductId(), CKString("UNIV"));
    EXPECT_EQ(inCode.GetString(10354), CKString("High Capacity Feeder"));
}

// Builds a minimal data directory with a common strings table and one product that has only
// product.ini, then points both loaders at it.
TEST(StringTableTest, LoadersFromAnotherDataDirectory) {
    TempDirectory data;
    std::filesystem::create_directories(data.File("strings"));
    std::filesystem::create_directories(data.File("products/plain"));
    std::ofstream(data.File("strings/strings.txt")) << "[strings]\n1\tcommon\n";
    std::ofstream(data.File("products/plain/product.ini")) << "model-name = Plain\n";

    // A product without its own strings uses the common table.
    EXPECT_EQ(ProductStringLoader("plain", data.Path()).GetString(1), CKString("common"));
    EXPECT_EQ(TextResourceLoader(CKString(data.Path())).GetString(1), CKString("common"));
    // An unknown product raises ExceptionFileNotFound, and a product id containing ".." is refused
    // as an invalid argument.
    EXPECT_THROW(ProductStringLoader("unknown", data.Path()), ExceptionFileNotFound);
    EXPECT_THROW(ProductStringLoader("../plain", data.Path()), ExceptionInvalidArgument);
    // The products folder has no strings/strings.txt under it, so loading from it raises
    // ExceptionFileNotFound.
    EXPECT_THROW(TextResourceLoader(CKString(data.File("products"))), ExceptionFileNotFound);

    // A product strings file that exists but fails to parse makes the loader throw instead of
    // falling back to the common table.
    std::ofstream(data.File("products/plain/strings.txt")) << "[strings]\nbroken\n";
    EXPECT_THROW(ProductStringLoader("plain", data.Path()), ExceptionCorruptData);
}

}  // namespace
}  // namespace pdcore
