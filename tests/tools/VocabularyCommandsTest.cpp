/*
 * Runs the vocabulary commands (features, values, capabilities, pagesizes and the single-feature
 * description) straight through RunTool. It checks the tab-separated layout of each listing and
 * that a feature is found by name, number or default name. It also checks the statuses for unknown
 * features and extra arguments, and that descriptions use words rather than constant names.
 * RunTool sets no registry file, so tests that list page sizes point PDCORE_REGISTRY_DB at one in
 * the temporary folder themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, and a final newline does not add an empty last line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t CountFields(const std::string& line) {
    // Fields are tab-separated, so n tabs mean n + 1 fields: "5420\tone-sided\t2\t46" has 3 tabs
    // and 4 fields.
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

}  // namespace

TEST(VocabularyCommandsTest, ListingsHaveAHeaderAndOneRowPerEntryWithFixedColumns) {
    // The page size listing reads the user's custom sizes: keep them in a file of the test's own.
    setenv("PDCORE_REGISTRY_DB", (::testing::TempDir() + "vocabulary-commands-registry.db").c_str(), 1);
    struct Case {
        const char* command;
        std::size_t columns;
        const char* someRowStart;
    };
    // Each case gives the command, the column count every row must have, and the start of one row
    // that must appear, its code first.
    const Case cases[] = {
        {"features", 26,
         "43\tcopies\t\t3\t1\t110\t23\t11\t32\t48\t52\t61\t71\t81\t91\t141\t151\t171\t181\t192\t101\t131\t211\t222\t401"
         "\t"},
        {"values", 4, "5420\tone-sided\t2\t46"},
        {"capabilities", 6, "43\t24002\tcopies-supported\t"},
        {"pagesizes", 9, "6430\tLetter\t215900\t279400\t"},
    };
    for (const auto& c : cases) {
        const Outcome result = RunTool({c.command});
        ASSERT_EQ(result.status, 0) << c.command << ": " << result.err;
        const auto lines = Lines(result.out);
        // More than two lines means the header plus at least two rows.
        ASSERT_GT(lines.size(), 2u) << c.command;
        EXPECT_EQ(lines[0][0], '#') << c.command;
        bool found = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(CountFields(lines[i]), c.columns) << c.command << ": " << lines[i];
            // rfind starting at position 0 can only match at the start, so this is a prefix test.
            found = found || lines[i].rfind(c.someRowStart, 0) == 0;
        }
        EXPECT_TRUE(found) << c.command << " lacks a row starting " << c.someRowStart;
    }
}

TEST(VocabularyCommandsTest, FeatureByNameOrNumberAndUnknownFeature) {
    const Outcome byName = RunTool({"feature", "media"});
    ASSERT_EQ(byName.status, 0) << byName.err;
    EXPECT_NE(byName.out.find("Feature 162: media"), std::string::npos);
    EXPECT_NE(byName.out.find("name for defaults: media-default"), std::string::npos);
    const Outcome byNumber = RunTool({"feature", "162"});
    // The number and the default name must lead to the same description as the name, byte for
    // byte.
    EXPECT_EQ(byNumber.out, byName.out);
    const Outcome byDefaultName = RunTool({"feature", "media-default"});
    EXPECT_EQ(byDefaultName.out, byName.out);

    // An unknown name, a number with no feature and a negative number are all bad values.
    for (const char* bad : {"no-such-feature", "1500", "-1"}) {
        const Outcome unknown = RunTool({"feature", bad});
        EXPECT_EQ(unknown.status, 3) << bad;  // a bad value, not a bad command line
        EXPECT_TRUE(unknown.out.empty()) << bad;
        EXPECT_NE(unknown.err.find("no feature"), std::string::npos) << bad;
    }
    EXPECT_EQ(RunTool({"feature"}).status, 2);
    // feature needs one argument and features takes none; both mistakes are usage errors.
    EXPECT_EQ(RunTool({"features", "extra"}).status, 2);
}

TEST(VocabularyCommandsTest, FeatureIsDescribedInWordsNotCodes) {
    const Outcome copies = RunTool({"feature", "copies"});
    ASSERT_EQ(copies.status, 0) << copies.err;
    for (const char* words : {"syntax: integer", "required: where its collection requires it", "changeable: always",
                              "in the job ticket: printed, exported and imported", "copies-supported: range"}) {
        EXPECT_NE(copies.out.find(words), std::string::npos) << words << "\n" << copies.out;
    }
    const Outcome finishing = RunTool({"feature", "media-size"});
    ASSERT_EQ(finishing.status, 0) << finishing.err;
    for (const Outcome* described : {&copies, &finishing}) {
        // No constant names (AVTE_INTEGER, ME_ALWAYS_MUTABLE ...) and no path dumps.
        for (const std::string& line : Lines(described->out)) {
            EXPECT_EQ(line.find("E_"), std::string::npos) << line;
            EXPECT_EQ(line.find("UNKNOWN"), std::string::npos) << line;
        }
    }
}

TEST(VocabularyCommandsTest, ListingHeadersSayWhichColumnsAreCodes) {
    // Set again here so this test does not depend on the earlier one having run first.
    setenv("PDCORE_REGISTRY_DB", (::testing::TempDir() + "vocabulary-commands-registry.db").c_str(), 1);
    for (const char* command : {"features", "values", "capabilities", "pagesizes"}) {
        const Outcome result = RunTool({command});
        ASSERT_EQ(result.status, 0) << command;
        const std::string header = Lines(result.out).front();
        // The space before and the tab after require a column whose name ends in " code" and which
        // is not the last column.
        EXPECT_NE(header.find(" code\t"), std::string::npos) << command << ": " << header;
    }
}
