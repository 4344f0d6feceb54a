/*
 * Tests the lookup side of PageSizeDictionary: dimension lookups that ignore orientation and units
 * and list entries in table order, the dimension key, behaviour on unknown keys, form-id and
 * form-name indexes built on first use, setters and ReplaceEntry that move an entry's keys while
 * keeping the entry object, failed duplicate inserts that change nothing, and default margins.
 * Entries are handed out as references, and the tests compare addresses to show that setters and
 * replacement update the stored entry rather than a copy.
 */
#include <gtest/gtest.h>

#include "PageSizeTestSupport.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

using PageSizeLookupTest = PageSizeTest;

// One lookup row: the dimensions to look up and the value numbers expected, in order.
struct DimensionCase {
    const char* what;
    Dimension width;
    Dimension length;
    std::vector<int> expected;
};

TEST_F(PageSizeLookupTest, DimensionsFindSizesInEitherOrientationAndInTableOrder) {
    PageSizeDictionary dictionary(nullptr);
    // Matches are exact to the micrometre: 210001 against 210000 finds nothing.
    const DimensionCase cases[] = {
        {"A4 portrait", Mm(210), Mm(297), {6436}},
        {"A4 landscape", Um(297000), Um(210000), {6436}},
        {"Letter in inches, landscape", In(11), In(8.5), {6430}},
        {"Letter in hundredths of an inch",
         Dimension(850, Dimension::UNITS_HUNDREDTHS_OF_INCH),
         Dimension(1100, Dimension::UNITS_HUNDREDTHS_OF_INCH),
         {6430}},
        {"envelope B5 before ISO B5", Mm(176), Mm(250), {6446, 6455}},
        {"5x7 before the 5x7 postcard", In(7), In(5), {6459, 6465}},
        {"6x9 postcard before the 6x9 envelope", In(6), In(9), {6466, 6496}},
        {"12x17.99 is not Tabloid Extra", Um(304800), Um(456900), {6515}},
        {"one micrometre off", Um(210001), Um(297000), {}},
        {"nothing that size", Mm(1), Mm(2), {}},
    };
    for (const DimensionCase& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(test.width, test.length)), test.expected);
        // AnyExist must agree with whether the list is empty.
        EXPECT_EQ(dictionary.AnyExist(test.width, test.length), !test.expected.empty());
    }
}

TEST_F(PageSizeLookupTest, DimensionKeyIgnoresOrientationAndUnits) {
    // The key depends only on the rectangle: the same two sides in the other order and other units
    // give the same key.
    const auto key = PageSizeDictionary::CreateUniqueIdFromWidthAndLength(Mm(215.9), Mm(279.4));
    EXPECT_EQ(PageSizeDictionary::CreateUniqueIdFromWidthAndLength(In(11), In(8.5)), key);
    // A change of one tenth in a single side changes the key.
    EXPECT_NE(PageSizeDictionary::CreateUniqueIdFromWidthAndLength(Mm(215.9), Mm(279.5)), key);
    // Sides are kept apart: swapping what is added to which side cannot collide.
    EXPECT_NE(PageSizeDictionary::CreateUniqueIdFromWidthAndLength(Um(1), Um(3)),
              PageSizeDictionary::CreateUniqueIdFromWidthAndLength(Um(2), Um(2)));
    // A negative or zero side gives key 0.
    EXPECT_EQ(PageSizeDictionary::CreateUniqueIdFromWidthAndLength(Um(-5), Um(0)), 0);
}

// Only GetPageSizeEntryRef by ValueId throws ExceptionUnknownKeyRequest; every other lookup
// answers false or an empty list.
TEST_F(PageSizeLookupTest, UnknownKeysFindNothingAndOnlyTheValueLookupThrows) {
    PageSizeDictionary dictionary(nullptr);
    EXPECT_THROW(dictionary.GetPageSizeEntryRef(ValueId(6498)), ExceptionUnknownKeyRequest);
    // VALUE_ANY is not treated as a wildcard here: it finds no entry and throws.
    EXPECT_THROW(dictionary.GetPageSizeEntryRef(ValueId(VALUE_ANY)), ExceptionUnknownKeyRequest);
    EXPECT_FALSE(dictionary.Exists(ValueId(VALUE_ANY)));
    EXPECT_FALSE(dictionary.Exists(ValueId(6732)));  // "Mixed_Sizes" names no single size
    EXPECT_TRUE(dictionary.Exists(ValueId(6510)));
    EXPECT_FALSE(dictionary.AnyExist(12345));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(12345).empty());
    EXPECT_FALSE(dictionary.AnyExist(CKString("No such form")));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(CKString("No such form")).empty());
    EXPECT_FALSE(dictionary.AnyExist(PSTE_TRANSIENT_SIZE));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(PSTE_TRANSIENT_SIZE).empty());
}

TEST_F(PageSizeLookupTest, FormIndexesMadeLateHoldEveryEntry) {
    PageSizeDictionary dictionary(nullptr);
    // Three indexes exist after construction; the form-id and form-name indexes are made by the
    // first lookups that need them, bringing the count to five.
    EXPECT_EQ(dictionary.GetNumberOfIndexes(), 3u);
    // Every built-in size starts without a form id or form name.
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(0).size(), 85u);
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(CKString()).size(), 85u);
    EXPECT_EQ(dictionary.GetNumberOfIndexes(), 5u);
}

TEST_F(PageSizeLookupTest, SettersReindexTheEntryInPlace) {
    PageSizeDictionary dictionary(nullptr);
    dictionary.GetPageSizeMsIdIndex();  // made before the change, so it must follow it
    const PageSizeDictionaryEntry& a5 = dictionary.GetPageSizeEntryRef(ValueId(6437));

    // SetDimensions returns the same entry and moves its dimension key; the old 148 by 210 key no
    // longer finds anything.
    const PageSizeDictionaryEntry& resized = dictionary.SetDimensions(a5, Mm(300), Mm(100));
    EXPECT_EQ(&resized, &a5);
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(Mm(100), Mm(300))), std::vector<int>{6437});
    EXPECT_FALSE(dictionary.AnyExist(Mm(148), Mm(210)));
    EXPECT_EQ(a5.GetDefaultDisplayString(), CKString("100 x 300 mm"));  // made anew, shorter side first

    dictionary.SetMsId(a5, 11);
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(11)), std::vector<int>{6437});
    // The entry left the form-id-0 bucket, so 84 of the 85 remain there.
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(0).size(), 84u);
    dictionary.SetMsFormName(a5, CKString("A5 form"));
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(CKString("A5 form"))), std::vector<int>{6437});
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(CKString()).size(), 84u);

    dictionary.SetPageSizeType(a5, PSTE_SECONDARY_SIZE);
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(PSTE_SECONDARY_SIZE)), std::vector<int>{6437});
    // The standard-size bucket no longer lists the entry after its type changed.
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_STANDARD_SIZE).size(), 64u);

    dictionary.SetDisplayUnits(a5, ValueId(PageSizeIds::kUnitsInches));
    // 100 and 300 millimetres divided by 25.4 give 3.937 and 11.811 inches, shown to three
    // decimals.
    EXPECT_EQ(a5.GetDefaultDisplayString(), CKString("3.937 x 11.811 in"));
    dictionary.SetOverrideDisplayString(a5, CKString("Long strip"));
    EXPECT_EQ(a5.GetDisplayString(), CKString("Long strip"));
    const PageMargins margins{Mm(1), Mm(2), Mm(3), Mm(4)};
    dictionary.SetMargins(a5, margins);
    EXPECT_EQ(a5.GetMargins(), margins);
    // The value key never changed, so value lookup still finds the same object.
    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(ValueId(6437)), &a5);
}

TEST_F(PageSizeLookupTest, ReplaceEntryMovesEveryKey) {
    PageSizeDictionary dictionary(nullptr);
    const PageSizeDictionaryEntry& a6 = dictionary.GetPageSizeEntryRef(ValueId(6452));
    // A copy serves only to carry the new values; ReplaceEntry writes them into the stored entry.
    PageSizeDictionaryEntry values(a6);
    values.SetValueId(ValueId(6498));
    values.SetDimensions(Mm(100), Mm(100));
    values.SetPageSizeType(PSTE_SYSTEM_FORM_SIZE);
    values.SetDefaultDisplayString(CKString("stale"));

    // The stored object is kept and every key follows: the value moves to 6498, the dimension and
    // type keys move, and the 6452 value and old dimensions are gone.
    const PageSizeDictionaryEntry& replaced = dictionary.ReplaceEntry(a6, values);
    EXPECT_EQ(&replaced, &a6);
    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(ValueId(6498)), &a6);
    EXPECT_FALSE(dictionary.Exists(ValueId(6452)));
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(Mm(100), Mm(100))), std::vector<int>{6498});
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(Mm(105), Mm(148)).empty());
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(PSTE_SYSTEM_FORM_SIZE)), std::vector<int>{6498});
    // The "stale" display text on the copy is not kept; the default display text is rebuilt from
    // the new dimensions.
    EXPECT_EQ(a6.GetDefaultDisplayString(), CKString("100 x 100 mm"));
}

TEST_F(PageSizeLookupTest, ReplacingOntoATakenValueFailsAndKeepsTheEntry) {
    PageSizeDictionary dictionary(nullptr);
    const PageSizeDictionaryEntry& a6 = dictionary.GetPageSizeEntryRef(ValueId(6452));
    PageSizeDictionaryEntry values(a6);
    values.SetValueId(ValueId(6436));  // A4's value
    values.SetDimensions(Mm(1), Mm(1));
    // The value already belongs to A4, so ReplaceEntry throws
    // ExceptionDuplicateDictionaryIndexEntry.
    EXPECT_THROW(dictionary.ReplaceEntry(a6, values), ExceptionDuplicateDictionaryIndexEntry);
    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(ValueId(6452)), &a6);
    // The entry keeps its old dimensions and keys, and A4 keeps its own.
    EXPECT_EQ(a6.GetWidth(), Mm(105));
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(Mm(105), Mm(148))), std::vector<int>{6452});
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(Mm(210), Mm(297))), std::vector<int>{6436});
}

TEST_F(PageSizeLookupTest, AddingAnEntryForATakenValueFails) {
    PageSizeDictionary dictionary(nullptr);
    auto duplicate = std::make_unique<PageSizeDictionaryEntry>(
        ValueId(6436), Mm(1), Mm(1), ValueId(PageSizeIds::kUnitsMillimeters), PSTE_STANDARD_SIZE);
    // A duplicate value throws, and the entry is neither counted nor indexed by its dimensions.
    EXPECT_THROW(dictionary.AddNewEntry(std::move(duplicate)), ExceptionDuplicateDictionaryIndexEntry);
    EXPECT_EQ(dictionary.GetAllEntryRefs().size(), 85u);
    EXPECT_FALSE(dictionary.AnyExist(Mm(1), Mm(1)));

    auto added = std::make_unique<PageSizeDictionaryEntry>(
        ValueId(6498), Mm(1), Mm(2), ValueId(PageSizeIds::kUnitsMillimeters), PSTE_SYSTEM_FORM_SIZE);
    const PageSizeDictionaryEntry& stored = dictionary.AddNewEntry(std::move(added));
    // The dictionary takes ownership, fills in the default display text and appends the entry
    // last.
    EXPECT_EQ(stored.GetDefaultDisplayString(), CKString("1 x 2 mm"));
    EXPECT_EQ(dictionary.GetAllEntryRefs().back(), &stored);
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(Mm(2), Mm(1))), std::vector<int>{6498});
}

TEST_F(PageSizeLookupTest, DefaultMarginsAreTheInitialMarginUntilSet) {
    PageSizeDictionary dictionary(nullptr);
    // The initial margin is positive and applies to all four sides until SetDefaultMargins is
    // called.
    const Dimension initial = dictionary.GetInitialMarginValue();
    EXPECT_GT(initial, Mm(0));
    EXPECT_EQ(dictionary.GetDefaultMargins(), (PageMargins{initial, initial, initial, initial}));
    dictionary.SetDefaultMargins(Mm(1), Mm(2), Mm(3), Mm(4));
    Dimension left, top, right, bottom;
    // The out-parameter overload returns the sides in left, top, right, bottom order.
    dictionary.GetDefaultMargins(left, top, right, bottom);
    EXPECT_EQ(left, Mm(1));
    EXPECT_EQ(top, Mm(2));
    EXPECT_EQ(right, Mm(3));
    EXPECT_EQ(bottom, Mm(4));
    // Built-in sizes keep the margin they started with.
    EXPECT_EQ(dictionary.GetPageSizeEntryRef(ValueId(6430)).GetMargins().left, initial);
}

}  // namespace
