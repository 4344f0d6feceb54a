/*
 * Tests the custom page sizes of PageSizeDictionary: form ids handed out per name from a per-user
 * registry key, beginning at 10000; entries added at run time through AddNewEntry; user sizes read
 * from the registry, or from a FakePageSizeEnvironment, when a dictionary is built; and the single
 * custom-size entry, which is made on first use in the preferred units. Registry-backed ids
 * outlive the dictionary, so a second dictionary finds the ids the first one stored. Expected
 * values such as 10000 for the first name assume that the per-user keys hold nothing when each
 * test starts.
 */
#include <gtest/gtest.h>

#include "PageSizeTestSupport.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"
#include "pdcore/platform/system/RegistryKey.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

using CustomPageSizeTest = PageSizeTest;

// Unit value ids compared against GetDisplayUnits below.
const ValueId kInches(PageSizeIds::kUnitsInches);
const ValueId kMillimetres(PageSizeIds::kUnitsMillimeters);

// Reads the form id stored for a name under the generated-ids key; -1 means no value is stored.
long StoredFormId(const CKString& valueName) {
    return RegistryKey::GetUserRoot()
        .Create(PageSizeDictionary::kGeneratedCustomFormIdsKey)
        .GetLongValue(valueName, -1);
}

// Stores one user size under the custom-sizes key, with both sides in thousandths of a millimetre;
// IsMetricUnits is written only when metric has a value, so the record without the flag can be
// tested.
void StoreCustomPaperSize(const CKString& name, long width, long length, std::optional<long> metric) {
    RegistryKey size =
        RegistryKey::GetUserRoot().Create(CKString(PageSizeDictionary::kCustomPaperSizesKey) + "\\" + name);
    size.SetLongValue("WidthInThousandthsOfAMillimeter", width);
    size.SetLongValue("LengthInThousandthsOfAMillimeter", length);
    if (metric) size.SetLongValue("IsMetricUnits", *metric);
}

TEST(CustomSizeValueStringTest, WrapsTheText) {
    EXPECT_EQ(PageSizeDictionary::CreateCustomSizeValueString(CKString("My Size")), CKString("custom_size[My Size]"));
    // An empty text still gives the brackets.
    EXPECT_EQ(PageSizeDictionary::CreateCustomSizeValueString(CKString()), CKString("custom_size[]"));
}

TEST_F(CustomPageSizeTest, FormIdsStartAt10000AndStayWithTheirName) {
    // The first name gets 10000, a repeated name gets back its stored id, and a new name takes the
    // next number.
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("Poster")), 10000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("Poster")), 10000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("Flyer")), 10001);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("Poster")), 10000);
    EXPECT_EQ(StoredFormId("Poster"), 10000);
    EXPECT_EQ(StoredFormId("Flyer"), 10001);
    // The counter holds the next free id, 10002 after two names.
    EXPECT_EQ(StoredFormId(PageSizeDictionary::kNextCustomFormIdValue), 10002);
}

// A stored counter of 17 lies below the range and is raised to 10000; Old's stored 42 is also
// below the range, so Old is handed a fresh 10000 and New then gets 10001.
TEST_F(CustomPageSizeTest, FormIdsRepairALowCounterAndLowIds) {
    RegistryKey ids = RegistryKey::GetUserRoot().Create(PageSizeDictionary::kGeneratedCustomFormIdsKey);
    ids.SetLongValue(PageSizeDictionary::kNextCustomFormIdValue, 17);
    ids.SetLongValue("Old", 42);  // below the custom range: not a form id of ours
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("Old")), 10000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("New")), 10001);
    // Old's stored value is overwritten with the new id.
    EXPECT_EQ(StoredFormId("Old"), 10000);
}

// Whatever the name, the counter keeps counting: the repeated lookup returns the same 10001 and
// the next name gets 10002, so a size's stored id never takes the counter's place.
TEST_F(CustomPageSizeTest, ASizeNamedLikeTheCounterCannotDisturbIt) {
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("A")), 10000);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("next custom form id")), 10001);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("next custom form id")), 10001);
    EXPECT_EQ(PageSizeDictionary::GetCustomSizeMsId(CKString("B")), 10002);
}

// Adding a user custom size creates a generated value named from the size text, ties it to the
// size-option feature, takes the next form id from the registry, uses the dictionary's default
// margins, and indexes the entry by value, dimensions, form id, form name and type.
TEST_F(CustomPageSizeTest, AddedCustomSizeIsAValueOfTheSizeOptionAndIsIndexedEverywhere) {
    PageSizeDictionary dictionary(nullptr);
    const PageSizeDictionaryEntry& poster = dictionary.AddNewEntry(
        Mm(420), Mm(594), kMillimetres, PSTE_USER_CUSTOM_SIZE, CKString("Poster"), 0, CKString());

    const ValueId& value = poster.GetValueId();
    EXPECT_TRUE(value.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(value.GetValueName(), CKString("custom_size[Poster]"));
    EXPECT_TRUE(value.IsAssociatedWithThisFeature(FeatureId(PageSizeIds::kSizeOptionFeature)));
    EXPECT_EQ(poster.GetDisplayString(), CKString("Poster"));
    // With no override string, the default display text is built from the dimensions in the
    // entry's units.
    EXPECT_EQ(poster.GetDefaultDisplayString(), CKString("420 x 594 mm"));
    EXPECT_EQ(poster.GetMsFormName(), CKString("Poster"));
    EXPECT_EQ(poster.GetMsId(), 10000);
    EXPECT_EQ(poster.GetMargins(), dictionary.GetDefaultMargins());

    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(value), &poster);
    // Looking up with the sides swapped still finds the entry.
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(Mm(594), Mm(420)), std::vector<const PageSizeDictionaryEntry*>{&poster});
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(10000), std::vector<const PageSizeDictionaryEntry*>{&poster});
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(CKString("Poster")),
              std::vector<const PageSizeDictionaryEntry*>{&poster});
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE),
              std::vector<const PageSizeDictionaryEntry*>{&poster});
}

// Adding a name that already exists updates that entry in place: same object, same form id, new
// dimensions and units, and the old dimension key removed.
TEST_F(CustomPageSizeTest, AddingAnExistingNameDescribesTheSameEntryAnew) {
    PageSizeDictionary dictionary(nullptr);
    const PageSizeDictionaryEntry& first =
        dictionary.AddNewEntry(Mm(100), Mm(200), kMillimetres, PSTE_USER_CUSTOM_SIZE, CKString("Card"), 0, CKString());
    const PageSizeDictionaryEntry& second =
        dictionary.AddNewEntry(In(4), In(6), kInches, PSTE_USER_CUSTOM_SIZE, CKString("Card"), 0, CKString());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetMsId(), 10000);
    EXPECT_EQ(second.GetDefaultDisplayString(), CKString("4 x 6 in"));
    EXPECT_FALSE(dictionary.AnyExist(Mm(100), Mm(200)));
    // 4 x 6 in is also the built-in postcard, which comes first.
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(In(6), In(4))), (std::vector<int>{6463, first.GetValueEnum()}));
    // 86 is the 85 built-in entries plus one custom entry; the second add created nothing new.
    EXPECT_EQ(dictionary.GetAllEntryRefs().size(), 86u);
}

// With no display name, the option name supplies the display string, the MS option name and the
// generated value name; with neither, the dimensions do.
TEST_F(CustomPageSizeTest, DisplayNameFallsBackToTheOptionNameThenToTheDimensions) {
    PageSizeDictionary dictionary(nullptr);
    const PageSizeDictionaryEntry& byOption = dictionary.AddNewEntry(Mm(90), Mm(91), kMillimetres, PSTE_TRANSIENT_SIZE,
                                                                     CKString(), 0, CKString("OtherMetric90x91"));
    EXPECT_EQ(byOption.GetDisplayString(), CKString("OtherMetric90x91"));
    EXPECT_EQ(byOption.GetMsPageMediaSizeOptionName(), CKString("OtherMetric90x91"));
    EXPECT_FALSE(byOption.IsPredefinedMsOptionName());
    EXPECT_EQ(byOption.GetValueId().GetValueName(), CKString("custom_size[OtherMetric90x91]"));
    // Sizes that are not the user's keep the form id they are given, and take none from the registry.
    EXPECT_EQ(byOption.GetMsId(), 0);
    EXPECT_EQ(StoredFormId(PageSizeDictionary::kNextCustomFormIdValue), -1);

    const PageSizeDictionaryEntry& byDimensions =
        dictionary.AddNewEntry(Mm(92), Mm(93), kMillimetres, PSTE_TRANSIENT_SIZE, CKString(), 77, CKString());
    EXPECT_EQ(byDimensions.GetDisplayString(), CKString("92 x 93 mm"));
    // 77 is kept as given, for the same reason as the 0 above.
    EXPECT_EQ(byDimensions.GetMsId(), 77);
}

// Five records: Banner flagged metric, Card flagged not metric, one without the flag, one with
// zero length, and one key with no values at all; only the first three are usable.
TEST_F(CustomPageSizeTest, UserSizesAreReadFromTheRegistryAndKeepTheirFormIds) {
    StoreCustomPaperSize("Banner", 210000, 900000, 1);
    StoreCustomPaperSize("Card", 88900, 139700, 0);
    StoreCustomPaperSize("No flag", 100000, 100000, std::nullopt);
    StoreCustomPaperSize("Flat", 100000, 0, 1);  // unusable: left out
    RegistryKey::GetUserRoot().Create(CKString(PageSizeDictionary::kCustomPaperSizesKey) + "\\Empty");

    int bannerId = 0;
    {
        PageSizeDictionary dictionary(nullptr);
        const auto custom = dictionary.GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE);
        // Flat and Empty are skipped, leaving three user sizes.
        ASSERT_EQ(custom.size(), 3u);
        // Read in the order of their names.
        EXPECT_EQ(custom[0]->GetDisplayString(), CKString("Banner"));
        EXPECT_EQ(custom[0]->GetDisplayUnits(), kMillimetres);
        // The stored 210000 and 900000 thousandths of a millimetre come back as the width and
        // length.
        EXPECT_EQ(custom[0]->GetWidth(), Mm(210));
        EXPECT_EQ(custom[0]->GetLength(), Mm(900));
        EXPECT_EQ(custom[1]->GetDisplayString(), CKString("Card"));
        EXPECT_EQ(custom[1]->GetDisplayUnits(), kInches);
        // 88900 and 139700 thousandths of a millimetre are 3.5 and 5.5 inches, shown in inches
        // because the flag is 0.
        EXPECT_EQ(custom[1]->GetDefaultDisplayString(), CKString("3.5 x 5.5 in"));
        // Without the flag a size is shown in the system's units (metric here).
        EXPECT_EQ(custom[2]->GetDisplayString(), CKString("No flag"));
        EXPECT_EQ(custom[2]->GetDisplayUnits(), kMillimetres);
        EXPECT_FALSE(dictionary.AnyExist(CKString("Flat")));
        EXPECT_FALSE(dictionary.AnyExist(CKString("Empty")));
        bannerId = custom[0]->GetMsId();
        EXPECT_GE(bannerId, 10000);
        // 85 built-in entries plus the three user sizes.
        EXPECT_EQ(dictionary.GetAllEntryRefs().size(), 88u);
    }
    // A fresh dictionary reads the same records and finds Banner's stored id, so ids are not
    // handed out again.
    PageSizeDictionary again(nullptr);
    const auto banners = again.GetPageSizeEntryRefs(CKString("Banner"));
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->GetMsId(), bannerId);
    EXPECT_EQ(again.GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE).size(), 3u);
    // Three ids were handed out, 10000 to 10002, so the counter stands at 10003.
    EXPECT_EQ(StoredFormId(PageSizeDictionary::kNextCustomFormIdValue), 10003);
}

// Construction survives a failing registry and keeps only the 85 built-in entries.
TEST_F(CustomPageSizeTest, AnUnreadableRegistryLeavesTheBuiltInSizes) {
    auto environment = std::make_unique<FakePageSizeEnvironment>();
    environment->failRegistry = true;
    PageSizeDictionary dictionary(std::move(environment));
    EXPECT_EQ(dictionary.GetAllEntryRefs().size(), 85u);
}

TEST_F(CustomPageSizeTest, UnusableRecordsAreLeftOut) {
    auto environment = std::make_unique<FakePageSizeEnvironment>();
    // Only Good is usable; a missing width, a negative width and an empty name each leave a record
    // out.
    environment->customSizes = {
        {CKString("Good"), 100000, 200000, true},
        {CKString("No width"), std::nullopt, 200000, true},
        {CKString("Negative"), -100000, 200000, true},
        {CKString(), 100000, 200000, true},
    };
    // The reference is taken before the environment is moved into the dictionary, which then owns
    // it; the reference stays usable for as long as the dictionary lives.
    FakePageSizeEnvironment& fake = *environment;
    PageSizeDictionary dictionary(std::move(environment));
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE)).size(), 1u);
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE)[0]->GetMsFormName(), CKString("Good"));
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_USER_CUSTOM_SIZE)[0]->GetMsId(), 10000);
    // Skipped records take no form id: only the counter and Good's id were written.
    EXPECT_EQ(fake.values.size(), 2u);  // the counter and the one size
}

TEST_F(CustomPageSizeTest, CustomEntryIsMadeOnFirstUseInThePreferredUnits) {
    UseEnglishPaperSizes(true);
    const ProductStringLoader strings = MakeProductStrings();
    PageSizeDictionary dictionary(&strings);
    // The custom-size value is known before any custom entry exists; the entry is made on the
    // first lookup below.
    EXPECT_TRUE(dictionary.Exists(ValueId(PageSizeIds::kCustomSizeValue)));
    EXPECT_FALSE(dictionary.AnyExist(PSTE_CUSTOM_SIZE));

    const PageSizeDictionaryEntry& custom = dictionary.GetPageSizeEntryRef(ValueId(PageSizeIds::kCustomSizeValue));
    EXPECT_EQ(&dictionary.GetCustomPageSizeEntryRef(), &custom);
    EXPECT_EQ(custom.GetPageSizeType(), PSTE_CUSTOM_SIZE);
    EXPECT_EQ(custom.GetDisplayUnits(), kInches);
    // With English paper sizes preferred, the new entry is 8.5 by 11 in inches.
    EXPECT_EQ(custom.GetWidth(), In(8.5));
    EXPECT_EQ(custom.GetLength(), In(11));
    // The display text comes from the product strings passed in.
    EXPECT_EQ(custom.GetDisplayString(), CKString("Custom Size"));
    // The custom entry (6730) shares Letter's dimension key (6430) and is listed after it.
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(In(8.5), In(11))), (std::vector<int>{6430, 6730}));
    // The lookup added one entry to the 85 built-ins.
    EXPECT_EQ(dictionary.GetAllEntryRefs().size(), 86u);
}

TEST_F(CustomPageSizeTest, ChangingTheUnitsResetsTheCustomSize) {
    UseEnglishPaperSizes(false);
    PageSizeDictionary dictionary(nullptr);
    const PageSizeDictionaryEntry& custom = dictionary.GetCustomPageSizeEntryRef();
    EXPECT_EQ(custom.GetDisplayUnits(), kMillimetres);
    // Metric preference gives a 210-wide custom entry in millimetres.
    EXPECT_EQ(custom.GetWidth(), Mm(210));
    EXPECT_TRUE(custom.GetOverrideDisplayString().IsEmpty());  // no product strings

    // Resized first, to show that a units change discards the custom dimensions.
    dictionary.SetDimensions(custom, Mm(123), Mm(456));
    const PageSizeDictionaryEntry& inches = dictionary.DefaultCustomSizeUnitsChanged(kInches);
    // The same entry is returned, now reset to 8.5 by 11 in inches, and its 123 by 456 key is
    // gone.
    EXPECT_EQ(&inches, &custom);
    EXPECT_EQ(custom.GetDisplayUnits(), kInches);
    EXPECT_EQ(custom.GetDefaultDisplayString(), CKString("8.5 x 11 in"));
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(In(8.5), In(11))), (std::vector<int>{6430, 6730}));
    EXPECT_FALSE(dictionary.AnyExist(Mm(123), Mm(456)));

    dictionary.DefaultCustomSizeUnitsChanged(kMillimetres);
    // Back in millimetres, the custom entry joins A4 (6436) under 210 by 297 and leaves Letter
    // alone under 8.5 by 11.
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(Mm(210), Mm(297))), (std::vector<int>{6436, 6730}));
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(In(8.5), In(11))), std::vector<int>{6430});
    EXPECT_EQ(ValuesOf(dictionary.GetPageSizeEntryRefs(PSTE_CUSTOM_SIZE)), std::vector<int>{6730});

    // "System default" follows the system's preference.
    UseEnglishPaperSizes(true);
    // The system-default units are resolved at call time from the current preference, which is now
    // English.
    dictionary.DefaultCustomSizeUnitsChanged(ValueId(PageSizeIds::kUnitsSystemDefault));
    EXPECT_EQ(custom.GetWidth(), In(8.5));
    EXPECT_EQ(custom.GetDefaultDisplayString(), CKString("8.5 x 11 in"));
}

// Changing units before any lookup makes the custom entry directly in those units, millimetres
// here despite the English preference, and makes it only once.
TEST_F(CustomPageSizeTest, ChangingTheUnitsFirstMakesTheCustomSizeInThoseUnits) {
    UseEnglishPaperSizes(true);
    const ProductStringLoader strings = MakeProductStrings();
    PageSizeDictionary dictionary(&strings);
    const PageSizeDictionaryEntry& custom = dictionary.DefaultCustomSizeUnitsChanged(kMillimetres);
    EXPECT_EQ(custom.GetWidth(), Mm(210));
    EXPECT_EQ(custom.GetLength(), Mm(297));
    EXPECT_EQ(custom.GetDisplayString(), CKString("Custom Size"));
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(PSTE_CUSTOM_SIZE).size(), 1u);
}

}  // namespace
