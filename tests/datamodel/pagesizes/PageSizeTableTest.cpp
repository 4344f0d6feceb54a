/*
 * Checks the built-in page-size table as a PageSizeDictionary presents it: the order and count of
 * its entries, the description each sample row carries, whether the raw BuiltInPageSizes rows
 * agree with the value vocabulary, the display strings drawn from product strings, and the
 * PageSize copy an entry produces. Each fixture test runs inside PageSizeTest, so every dictionary
 * sees its own registry database and a metric paper preference. A dictionary built with nullptr
 * has no product strings, so its display strings fall back to the text of the dimensions. The last
 * test stands outside the fixture and covers the debug names and the custom-size check of the
 * page-size type enumeration.
 */
#include <gtest/gtest.h>

#include <set>

#include "PageSizeTestSupport.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/pagesizes/BuiltInPageSizes.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

using PageSizeTableTest = PageSizeTest;

// The order in which the built-in sizes are added; sizes with equal dimensions are offered in it.
const std::vector<int> kBuiltInOrder = {
    6430, 6431, 6432, 6433, 6434, 6435, 6436, 6437, 6438, 6439, 6440, 6441, 6442, 6443, 6444, 6445, 6448,
    6446, 6447, 6449, 6450, 6451, 6515, 6452, 6453, 6454, 6455, 6456, 6457, 6458, 6459, 6460, 6461, 6462,
    6511, 6463, 6464, 6465, 6466, 6467, 6468, 6469, 6470, 6471, 6472, 6473, 6474, 6475, 6476, 6477, 6478,
    6479, 6513, 6514, 6480, 6481, 6482, 6483, 6484, 6485, 6486, 6487, 6488, 6489, 6490, 6491, 6492, 6493,
    6494, 6495, 6496, 6497, 6499, 6500, 6501, 6502, 6503, 6504, 6505, 6506, 6507, 6508, 6509, 6510, 6512,
};

// One expected built-in entry. Width and length are micrometres, compared through Um(), while
// units is the display-units value and not the unit of these numbers.
struct ExpectedRow {
    int value;
    double width;
    double length;
    tagValueEnum units;
    PageSizeTypeEnum type;
    // An empty string stands for a row without a PostScript name; the entry reports such a row as
    // an empty CKString.
    const char* adobeName;
    const char* optionName;
    // Expected IsPredefinedMsOptionName(). Several rows have an option name and still expect
    // false, so this cannot be inferred from the name being present.
    bool predefined;
};

// Rows that each show something: first and last, sizes in both units, both types, rows without a
// PostScript name, a shared option name, and the rows added out of numeric order.
const ExpectedRow kSampleRows[] = {
    {6430, 215900, 279400, PageSizeIds::kUnitsInches, PSTE_STANDARD_SIZE, "Letter", "NorthAmericaLetter", true},
    {6436, 210000, 297000, PageSizeIds::kUnitsMillimeters, PSTE_STANDARD_SIZE, "A4", "ISOA4", true},
    {6440, 215900, 330200, PageSizeIds::kUnitsInches, PSTE_STANDARD_SIZE, "FanFoldGermanLegal",
     "NorthAmericaGermanLegalFanfold", true},
    {6441, 104775, 241300, PageSizeIds::kUnitsInches, PSTE_ENVELOPE_SIZE, "Env10", "NorthAmericaNumber10Envelope",
     true},
    {6448, 250000, 353000, PageSizeIds::kUnitsMillimeters, PSTE_STANDARD_SIZE, "ISOB4", "ISOB4", true},
    {6515, 304800, 456900, PageSizeIds::kUnitsInches, PSTE_STANDARD_SIZE, "12x17_99", "NorthAmericaOversizedTabloid",
     false},
    {6456, 133350, 184150, PageSizeIds::kUnitsInches, PSTE_ENVELOPE_SIZE, "", "NorthAmericaA7Envelope", false},
    {6489, 210000, 330000, PageSizeIds::kUnitsMillimeters, PSTE_STANDARD_SIZE, "210x330mm", "OtherMetricA4Plus", true},
    {6502, 178000, 287000, PageSizeIds::kUnitsMillimeters, PSTE_ENVELOPE_SIZE, "178x254OpenCatalogEnvelope",
     "OtherMetric178x254EnvelopeOpenCatalog", false},
    {6511, 88900, 139700, PageSizeIds::kUnitsInches, PSTE_STANDARD_SIZE, "", "NorthAmerica3.5x5.5Postcard", false},
    {6508, 120000, 235000, PageSizeIds::kUnitsMillimeters, PSTE_ENVELOPE_SIZE, "EnvChou3", "JapanChou3Envelope", true},
    {6512, 215900, 342900, PageSizeIds::kUnitsInches, PSTE_STANDARD_SIZE, "", "NorthAmerica8.5x13.4", false},
};

// GetAllEntryRefs must keep insertion order rather than numeric order, because kBuiltInOrder puts
// 6448 before 6446 and places 6515, 6511, 6513, 6514 and 6512 out of sequence. The 65 standard and
// 20 envelope sizes make up the 85 rows counted in TableRowsAreDistinctAndWellFormed, and a fresh
// dictionary holds no user custom sizes.
TEST_F(PageSizeTableTest, HoldsTheBuiltInSizesInTheirOrder) {
    // Even without product strings, the dictionary loads every built-in row.
    PageSizeDictionary dictionary(nullptr);
    EXPECT_EQ(ValuesOf(dictionary.GetAllEntryRefs()), kBuiltInOrder);
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_STANDARD_SIZE).size(), 65u);
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_ENVELOPE_SIZE).size(), 20u);
    EXPECT_FALSE(dictionary.AnyExist(PSTE_USER_CUSTOM_SIZE));
    // The value 6498 lies inside the block but is not a page size.
    EXPECT_FALSE(dictionary.Exists(ValueId(6498)));
}

TEST_F(PageSizeTableTest, BuiltInRowsCarryTheirDescription) {
    PageSizeDictionary dictionary(nullptr);
    // SCOPED_TRACE tags each failure with the row's value, so failures inside the loop can be told
    // apart.
    for (const ExpectedRow& row : kSampleRows) {
        SCOPED_TRACE(row.value);
        const PageSizeDictionaryEntry& entry = dictionary.GetPageSizeEntryRef(ValueId(row.value));
        EXPECT_EQ(entry.GetValueEnum(), row.value);
        EXPECT_EQ(entry.GetWidth(), Um(row.width));
        EXPECT_EQ(entry.GetLength(), Um(row.length));
        // Built-in dimensions are held in micrometres whatever their display units. For example,
        // Letter is 215900 x 279400 µm although it is shown in inches.
        EXPECT_EQ(entry.GetWidth().GetUnits(), Dimension::UNITS_MICROMETERS);
        EXPECT_EQ(entry.GetDisplayUnits().GetValueEnum(), row.units);
        EXPECT_EQ(entry.GetPageSizeType(), row.type);
        EXPECT_EQ(entry.GetAdobeNameString(), CKString(row.adobeName));
        EXPECT_EQ(entry.GetMsPageMediaSizeOptionName(), CKString(row.optionName));
        EXPECT_EQ(entry.IsPredefinedMsOptionName(), row.predefined);
        // A built-in entry starts with Ms id 0, no form name and no deletion flag. The form name
        // is set only afterwards, as SetMsFormName in PageSizeCopiesTheEntry shows.
        EXPECT_EQ(entry.GetMsId(), 0);
        EXPECT_TRUE(entry.GetMsFormName().IsEmpty());
        EXPECT_FALSE(entry.IsFlaggedForDeletion());
        // All four margins of every sample entry start at the dictionary's single initial margin
        // value.
        const Dimension margin = dictionary.GetInitialMarginValue();
        EXPECT_EQ(entry.GetMargins(), (PageMargins{margin, margin, margin, margin}));
    }
}

// Reads the BuiltInPageSizes rows directly rather than through the dictionary. insert returns
// false in its second member for a repeated value, which flags duplicates.
TEST_F(PageSizeTableTest, TableRowsAreDistinctAndWellFormed) {
    std::set<int> values;
    for (const BuiltInPageSizes::Row& row : BuiltInPageSizes::GetRows()) {
        SCOPED_TRACE(row.keyword);
        EXPECT_TRUE(values.insert(row.value).second);
        EXPECT_GT(row.width, 0);
        EXPECT_LE(row.width, row.length);  // every built-in size is portrait
        // Each row needs an option name. The PostScript name may be absent, but if present it must
        // not be empty, because the entry would show an absent name and an empty one alike.
        EXPECT_NE(row.msOptionName[0], '\0');
        EXPECT_TRUE(row.adobeName == nullptr || row.adobeName[0] != '\0');
    }
    // 85 distinct values match the 65 standard and 20 envelope entries of the dictionary.
    EXPECT_EQ(values.size(), 85u);
}

// The value tables name the same sizes; rows whose value is known must agree with them.
TEST_F(PageSizeTableTest, KeywordsMatchTheValueVocabularyWhereKnown) {
    // Rows whose value is missing from the value vocabulary are skipped, so only known values must
    // agree with it.
    for (const BuiltInPageSizes::Row& row : BuiltInPageSizes::GetRows()) {
        if (!ValueId::DoesValueIdExist(static_cast<tagValueEnum>(row.value))) continue;
        const ValueId value(row.value);
        // For a known value, the vocabulary's name must equal the row keyword, and the value must
        // belong to the size option feature.
        EXPECT_EQ(value.GetValueName(), CKString(row.keyword)) << row.value;
        EXPECT_TRUE(value.GetAssociatedFeatures().IsFeatureInList(FeatureId(PageSizeIds::kSizeOptionFeature)))
            << row.keyword;
    }
}

// With product strings, the override text becomes the display string, while the default display
// string stays the dimension text. MakeProductStrings names only 6430 and 6436 among the sizes, so
// 6437 falls back to its dimensions.
TEST_F(PageSizeTableTest, ProductStringsNameTheBuiltInSizes) {
    const ProductStringLoader strings = MakeProductStrings();
    PageSizeDictionary named(&strings);
    const PageSizeDictionaryEntry& letter = named.GetPageSizeEntryRef(ValueId(6430));
    EXPECT_EQ(letter.GetOverrideDisplayString(), CKString("Letter (8.5 x 11 in)"));
    EXPECT_EQ(letter.GetDisplayString(), CKString("Letter (8.5 x 11 in)"));
    EXPECT_EQ(letter.GetDefaultDisplayString(), CKString("8.5 x 11 in"));
    // A size without a product string shows the text of its dimensions.
    EXPECT_EQ(named.GetPageSizeEntryRef(ValueId(6437)).GetDisplayString(), CKString("148 x 210 mm"));

    // Without product strings there is no override text, and the display string is the dimension
    // text.
    PageSizeDictionary unnamed(nullptr);
    EXPECT_TRUE(unnamed.GetPageSizeEntryRef(ValueId(6430)).GetOverrideDisplayString().IsEmpty());
    EXPECT_EQ(unnamed.GetPageSizeEntryRef(ValueId(6430)).GetDisplayString(), CKString("8.5 x 11 in"));
}

// SetMsFormName returns the updated entry, and GetPageSize then captures every descriptive field
// of it, including the form name set just before.
TEST_F(PageSizeTableTest, PageSizeCopiesTheEntry) {
    const ProductStringLoader strings = MakeProductStrings();
    PageSizeDictionary dictionary(&strings);
    const PageSizeDictionaryEntry& entry =
        dictionary.SetMsFormName(dictionary.GetPageSizeEntryRef(ValueId(6436)), CKString("A4 form"));
    const PageSize size = entry.GetPageSize();
    EXPECT_EQ(size.GetValueId(), ValueId(6436));
    EXPECT_EQ(size.GetWidth(), Mm(210));
    EXPECT_EQ(size.GetLength(), Mm(297));
    EXPECT_EQ(size.GetDisplayUnits(), ValueId(PageSizeIds::kUnitsMillimeters));
    EXPECT_EQ(size.GetDisplayString(), CKString("A4 (210 x 297 mm)"));
    EXPECT_EQ(size.GetDefaultDisplayString(), CKString("210 x 297 mm"));
    EXPECT_EQ(size.GetMsFormName(), CKString("A4 form"));
    EXPECT_EQ(size.GetMsPageMediaSizeOptionName(), CKString("ISOA4"));
    EXPECT_TRUE(size.IsPredefinedMsOptionName());
    EXPECT_EQ(size.GetAdobeNameString(), CKString("A4"));
    EXPECT_EQ(size.GetType(), PSTE_STANDARD_SIZE);
    Dimension left, top, right, bottom;
    size.GetMargins(left, top, right, bottom);
    EXPECT_EQ(left, dictionary.GetInitialMarginValue());
    EXPECT_EQ(bottom, dictionary.GetInitialMarginValue());

    // Equality and order look at the value and the dimensions only.
    PageSize renamed = size;
    // The copy differs only in its display text, yet it still compares equal.
    renamed.SetOverrideDisplayString(CKString("Other"));
    EXPECT_EQ(renamed, size);
    PageSize rotated = size;
    // Swapping the sides keeps the value but changes the dimensions. With equal values the
    // dimensions decide the order, so 210 x 297 sorts before 297 x 210.
    rotated.SetDimensions(Mm(297), Mm(210));
    EXPECT_FALSE(rotated == size);
    EXPECT_TRUE(size < rotated);
    // The value is compared before the dimensions, so 6436 sorts before 6437 even though 1 x 1 mm
    // is smaller.
    EXPECT_TRUE(size < PageSize(ValueId(6437), Mm(1), Mm(1)));
}

TEST(PageSizeTypeTest, DebugNamesCoverTheBlock) {
    EXPECT_STREQ(GetDebugDisplayString(PSTE_STANDARD_SIZE), "PSTE_STANDARD_SIZE");
    EXPECT_STREQ(GetDebugDisplayString(PSTE_ENVELOPE_SIZE), "PSTE_ENVELOPE_SIZE");
    EXPECT_STREQ(GetDebugDisplayString(PSTE_TRANSIENT_SIZE), "PSTE_TRANSIENT_SIZE");
    // Every type from 25001 to 25007 has a debug name, while 25000 and 25008, just outside that
    // block, give UNKNOWN!.
    for (int type = 25001; type <= 25007; ++type) {
        EXPECT_STRNE(GetDebugDisplayString(static_cast<PageSizeTypeEnum>(type)), "UNKNOWN!") << type;
    }
    EXPECT_STREQ(GetDebugDisplayString(static_cast<PageSizeTypeEnum>(25000)), "UNKNOWN!");
    EXPECT_STREQ(GetDebugDisplayString(static_cast<PageSizeTypeEnum>(25008)), "UNKNOWN!");
    // Both the user custom and the custom types count as user custom; the transient type does not.
    EXPECT_TRUE(IsUserCustomPageSizeType(PSTE_USER_CUSTOM_SIZE));
    EXPECT_TRUE(IsUserCustomPageSizeType(PSTE_CUSTOM_SIZE));
    EXPECT_FALSE(IsUserCustomPageSizeType(PSTE_TRANSIENT_SIZE));
}

}  // namespace
