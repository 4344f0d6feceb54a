/*
 * Tests of Settings, the store of attribute values keyed by setting path. A fixture wires a
 * FeatureChangeObserverManager and a RecordingObserver to a Settings for the current instance.
 * Writes queue change notifications that reach the observer only when the manager's
 * NotifyObservers runs, so each test reads changes through Flush. The tests cover read return
 * codes, type checks, parent creation, list items, assignment, removal, lists standing in for
 * single values, and the copy rules of the construction record.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingObserver.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

const FeatureIdWithContext kCopies{FeatureId(43)};
const FeatureIdWithContext kSides{FeatureId(46)};
const FeatureIdWithContext kPageRanges{FeatureId(60)};
// media-col / media-size / x-dimension
const FeatureIdWithContext kXDimension{FeatureId(210), FeatureId(164), FeatureId(172)};

class SettingsTest : public ::testing::Test {
protected:
    // manager is declared before settings, so it exists when MakeRecord hands its address to the
    // Settings. The observer is registered on wildcard feature 1 for any instance and any change.
    SettingsTest() : manager(CKString("TestFeatureChangeObserverManager")), settings(MakeRecord()) {
        manager.RegisterObserver(observer, SettingsInstanceId(SETTINGS_ANY), FeatureIdWithContext(FeatureId(1)),
                                 FeatureChangeId(FEAT_CHANGE_ANY), 1);
    }
    // Unregisters with exactly the arguments used to register, before the members are destroyed.
    ~SettingsTest() override {
        manager.UnregisterObserver(observer, SettingsInstanceId(SETTINGS_ANY), FeatureIdWithContext(FeatureId(1)),
                                   FeatureChangeId(FEAT_CHANGE_ANY), 1);
    }

    // The record reports to this fixture's manager; tests change its instance or default kind on a
    // copy to build another Settings.
    SettingsConstructionRecord MakeRecord() {
        SettingsConstructionRecord record;
        record.instance = SETTINGS_CURRENT;
        record.observerManager = &manager;
        record.contexts = IOECONTEXT_EXCLUSIVE;
        return record;
    }

    // The old record is cleared first, so the result holds only the changes queued since the
    // previous flush.
    std::vector<std::string> Flush() {
        observer.changes.clear();
        manager.NotifyObservers();
        return observer.changes;
    }

    FeatureChangeObserverManager manager;
    test::RecordingObserver observer;
    Settings settings;
};

// Uses the same format as RecordingObserver::Record, so expected strings compare equal to recorded
// ones.
std::string Change(int change, const SettingIdWithContext& path) {
    return std::to_string(change) + " " + path.GetDumpDisplayString().str();
}

}  // namespace

TEST_F(SettingsTest, ReadCodesFollowStorageAndSpecifiedState) {
    std::int32_t width = -1;
    // Nothing is stored, so the read returns READ_NOT_STORED and leaves the output at -1.
    EXPECT_EQ(settings.GetIntegerValue(kXDimension, width), Settings::READ_NOT_STORED);
    EXPECT_EQ(width, -1);  // untouched

    settings.SetIntegerValue(kXDimension, 215900);
    EXPECT_EQ(settings.GetIntegerValue(kXDimension, width), Settings::READ_SPECIFIED);
    EXPECT_EQ(width, 215900);

    // Marking only the ancestor 210 unspecified is enough to make the leaf read as
    // READ_UNSPECIFIED.
    ASSERT_TRUE(settings.SetIsSpecified(FeatureIdWithContext{FeatureId(210)}, false));
    width = 0;
    EXPECT_EQ(settings.GetIntegerValue(kXDimension, width), Settings::READ_UNSPECIFIED);
    EXPECT_EQ(width, 215900);  // the stored value still comes back
}

TEST_F(SettingsTest, ReadingAnotherKindOfValueThrowsNamingTheRead) {
    settings.SetIntegerValue(kCopies, 3);
    CKString text;
    try {
        // copies holds an integer, so a string read throws, and the exception names the reading
        // method.
        settings.GetStringValue(kCopies, text);
        FAIL() << "no exception";
    } catch (const ExceptionFeatureIsOfADifferentType& error) {
        EXPECT_EQ(error.GetFunctionName(), CKString("Settings::GetStringValue"));
    }
}

TEST_F(SettingsTest, WriteCreatesParentsAndReportsThem) {
    // Writing the leaf creates 210 and [210, 164], each reported as a parent created, plus the
    // value change: three changes in all.
    settings.SetIntegerValue(kXDimension, 100);
    const auto changes = Flush();
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NE(std::find(changes.begin(), changes.end(), Change(FEAT_CHANGE_VALUE_CHANGED, kXDimension)), changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        Change(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, FeatureIdWithContext{FeatureId(210)})),
              changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        Change(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED,
                               FeatureIdWithContext{FeatureId(210), FeatureId(164)})),
              changes.end());

    // A second write into the same collection reports only the value.
    settings.SetIntegerValue(FeatureIdWithContext{FeatureId(210), FeatureId(164), FeatureId(173)}, 279400);
    // Both collections now exist, so only the value change of the new leaf 173 is flushed.
    EXPECT_EQ(Flush().size(), 1u);
}

TEST_F(SettingsTest, WritesWaitForTheFlush) {
    // Nothing reaches the observer until Flush calls NotifyObservers.
    settings.SetIntegerValue(kCopies, 2);
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_EQ(Flush(), std::vector<std::string>{Change(FEAT_CHANGE_VALUE_CHANGED, kCopies)});
}

TEST_F(SettingsTest, OptionValueNotAssociatedWithTheFeatureIsDroppedSilently) {
    // A valid option is stored and flushed first, so the refused write below can be checked for
    // sending nothing.
    settings.SetOptionValue(kSides, ValueId(5421));
    Flush();
    EXPECT_FALSE(settings.SetValue(kSides, OptionValue(ValueId(5410))));  // "collated" belongs to sheet-collate
    EXPECT_TRUE(Flush().empty());
    ValueId stored;
    // The refused write leaves the earlier value and its specified state in place.
    EXPECT_EQ(settings.GetOptionValue(kSides, stored), Settings::READ_SPECIFIED);
    EXPECT_EQ(stored, ValueId(5421));
    EXPECT_FALSE(settings.SetValue(kSides, OptionValue(ValueId(9999))));  // no such value
}

TEST_F(SettingsTest, UnspecifiedValueStaysUnspecified) {
    // Writing VALUE_ANY stores the option as unspecified; the read reports that and overwrites the
    // output with VALUE_ANY.
    settings.SetOptionValue(kSides, ValueId(VALUE_ANY));
    ValueId stored(5420);
    EXPECT_EQ(settings.GetOptionValue(kSides, stored), Settings::READ_UNSPECIFIED);
    EXPECT_EQ(stored, ValueId(VALUE_ANY));
}

TEST_F(SettingsTest, WrongSyntaxAndImpossiblePathsAreRefused) {
    // Each of these writes throws and leaves no value stored: a wrong value type, a child under a
    // non-collection, an unknown feature and the empty path.
    EXPECT_THROW(settings.SetIntegerValue(kSides, 1), ExceptionFeatureIsOfADifferentType);
    EXPECT_THROW(settings.SetIntegerValue(FeatureIdWithContext{FeatureId(43), FeatureId(172)}, 1),
                 ExceptionFeatureNotFound);  // copies is no collection
    EXPECT_THROW(settings.SetIntegerValue(FeatureIdWithContext{FeatureId(1500)}, 1), ExceptionFeatureNotFound);
    EXPECT_THROW(settings.SetIntegerValue(FeatureIdWithContext(), 1), ExceptionFeatureNotFound);
    EXPECT_TRUE(settings.GetListOfAttributes().IsEmpty());  // nothing half-created
    EXPECT_TRUE(Flush().empty());
}

TEST_F(SettingsTest, ListOfValuesIsWrittenItemByItemAndItemsRenumberOnDelete) {
    ListOfValues ranges;
    // Three specified ranges, 1-5, 10-14 and 20-24, go in as items 0, 1 and 2.
    for (const int start : {1, 10, 20}) {
        auto range = std::make_unique<RangeOfIntegerValue>(RangeOfInteger(start, start + 4));
        range->SetIsSpecified(true);
        ranges.AddAttributeValue(std::move(range));
    }
    settings.SetValue(kPageRanges, ranges);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    FeatureIdWithContext second = kPageRanges;
    second.PushItem(1);
    // Item 1 reads back the second range, with lower bound 10.
    EXPECT_EQ(settings.GetRangeValues(second, lower, upper), Settings::READ_SPECIFIED);
    EXPECT_EQ(lower, 10);

    Flush();
    ASSERT_TRUE(settings.DeleteListItem(second));
    // Deleting an item reports one value change on the list feature, not on the item path.
    EXPECT_EQ(Flush(), std::vector<std::string>{Change(FEAT_CHANGE_VALUE_CHANGED, kPageRanges)});
    // The same path now reads the former item 2, and the list holds two items.
    EXPECT_EQ(settings.GetRangeValues(second, lower, upper), Settings::READ_SPECIFIED);
    EXPECT_EQ(lower, 20);  // the third item moved up
    EXPECT_EQ(settings.GetListOfValuesParentPtr(second)->GetNumberOfAttributes(), 2u);
    // Asking for the list parent of a non-list feature throws.
    EXPECT_THROW(settings.GetListOfValuesParentPtr(FeatureIdWithContext{FeatureId(43)}),
                 ExceptionFeatureIsOfADifferentType);
}

TEST_F(SettingsTest, WritingPastTheEndOfAListCreatesUnspecifiedItems) {
    FeatureIdWithContext third = kPageRanges;
    third.PushItem(2);
    // Writing item 2 of an empty list also creates items 0 and 1 as unspecified, so item 0 reads
    // READ_UNSPECIFIED while item 2 holds 7 to 9.
    settings.SetRangeValues(third, 7, 9);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    FeatureIdWithContext first = kPageRanges;
    first.PushItem(0);
    EXPECT_EQ(settings.GetRangeValues(first, lower, upper), Settings::READ_UNSPECIFIED);
    EXPECT_EQ(settings.GetRangeValues(third, lower, upper), Settings::READ_SPECIFIED);
    EXPECT_EQ(upper, 9);
}

TEST_F(SettingsTest, AssignmentCopiesEveryStoredSettingWithItsFlag) {
    settings.SetIntegerValue(kCopies, 5);
    settings.SetIntegerValue(kXDimension, 100);
    settings.SetOptionValue(kSides, ValueId(VALUE_ANY));

    // A second Settings for the default instance of the standard kind, reporting to the same
    // manager.
    SettingsConstructionRecord record = MakeRecord();
    record.instance = SETTINGS_DEFAULT;
    record.defaultKind = DEFAULT_SETTINGS_STANDARD;
    Settings copy(record);
    copy.SetIntegerValue(FeatureIdWithContext{FeatureId(173)}, 1);  // kept: not in the source
    // Assignment copies each stored value with its specified flag but keeps settings only the
    // target holds, such as 173, and keeps the target's own instance and display name.
    copy = settings;
    std::int32_t value = 0;
    EXPECT_EQ(copy.GetIntegerValue(kXDimension, value), Settings::READ_SPECIFIED);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(copy.GetIntegerValue(kCopies, value), Settings::READ_SPECIFIED);
    ValueId sides;
    EXPECT_EQ(copy.GetOptionValue(kSides, sides), Settings::READ_UNSPECIFIED);
    EXPECT_EQ(copy.GetIntegerValue(FeatureIdWithContext{FeatureId(173)}, value), Settings::READ_SPECIFIED);
    EXPECT_EQ(copy.GetDisplayName(), CKString("SETTINGS_DEFAULT [DEFAULT_SETTINGS_STANDARD]"));
    EXPECT_EQ(settings.GetDisplayName(), CKString("SETTINGS_CURRENT"));

    Flush();
    Settings& same = copy;  // through a second name, as self-assignment happens in practice
    copy = same;            // self-assignment does nothing
    EXPECT_TRUE(Flush().empty());
}

TEST_F(SettingsTest, RemoveSettingAndVisitEverything) {
    settings.SetIntegerValue(kCopies, 5);
    settings.SetIntegerValue(kXDimension, 100);
    std::vector<std::string> visited;
    settings.ForEachSetting([&](const SettingIdWithContext& path, const AttributeValue&) {
        visited.push_back(path.GetDumpDisplayString().str());
    });
    EXPECT_EQ(visited.size(), 4u);  // copies, media-col, media-size, x-dimension
    // Removing 210 removes everything under it, so a second removal finds nothing and returns
    // false.
    EXPECT_TRUE(settings.RemoveSetting(FeatureIdWithContext{FeatureId(210)}));
    EXPECT_EQ(settings.GetAttributeValue(kXDimension), nullptr);
    EXPECT_FALSE(settings.RemoveSetting(FeatureIdWithContext{FeatureId(210)}));
}

TEST_F(SettingsTest, AListOfTheExpectedKindIsTakenAndASingleValueReplacesIt) {
    ListOfValues several;
    for (const int copies : {2, 4}) several.AddAttributeValue(std::make_unique<IntegerValue>(copies));
    // A list of integers is accepted for the integer feature copies and is stored as a list value.
    ASSERT_TRUE(settings.SetValue(kCopies, several));
    ASSERT_NE(settings.GetAttributeValue(kCopies), nullptr);
    EXPECT_EQ(settings.GetAttributeValue(kCopies)->GetAttributeValueType(), AVTE_LISTOFVALUES);

    // Before, a single value was silently refused by the stored list.
    settings.SetIntegerValue(kCopies, 3);
    std::int32_t copies = 0;
    // The single write replaced the stored list, so the read sees 3 as specified.
    EXPECT_EQ(settings.GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 3);

    ListOfValues texts;
    texts.AddAttributeValue(std::make_unique<StringValue>(CKString("x")));
    // A list of strings does not match the integer feature and throws.
    EXPECT_THROW(settings.SetValue(kCopies, texts), ExceptionFeatureIsOfADifferentType);
}

TEST_F(SettingsTest, TypedReadsOfAStoredListTakeItsFirstItem) {
    ListOfValues several;
    for (const int copies : {5, 7})
        several.AddAttributeValue(std::make_unique<IntegerValue>(copies)).GetAttributeValue().SetIsSpecified(true);
    // The items are marked specified so that reading the first item can return READ_SPECIFIED.
    ASSERT_TRUE(settings.SetValue(kCopies, several));
    std::int32_t copies = 0;
    // A typed read of a list gives item 0, here 5.
    EXPECT_EQ(settings.GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 5);
    // Clearing the flag on the list feature makes the same read unspecified.
    settings.SetIsSpecified(kCopies, false);
    EXPECT_EQ(settings.GetIntegerValue(kCopies, copies), Settings::READ_UNSPECIFIED);

    // An empty list holds nothing to read; a list of another kind is still another kind.
    ASSERT_TRUE(settings.SetValue(kCopies, ListOfValues(AVTE_INTEGER)));
    copies = -1;
    EXPECT_EQ(settings.GetIntegerValue(kCopies, copies), Settings::READ_NOT_STORED);
    EXPECT_EQ(copies, -1);
    CKString text;
    ASSERT_TRUE(settings.SetValue(kCopies, several));
    // The type check uses the list's items, so an integer list still refuses a string read.
    EXPECT_THROW(settings.GetStringValue(kCopies, text), ExceptionFeatureIsOfADifferentType);

    ListOfValues sides;
    sides.AddAttributeValue(std::make_unique<OptionValue>(ValueId(static_cast<tagValueEnum>(5421))))
        .GetAttributeValue()
        .SetIsSpecified(true);
    ASSERT_TRUE(settings.SetValue(kSides, sides));
    ValueId side;
    // An option list works the same way and reads back its first item.
    EXPECT_EQ(settings.GetOptionValue(kSides, side), Settings::READ_SPECIFIED);
    EXPECT_EQ(side.GetValueEnum(), 5421);
}

TEST(SettingsConstructionRecordTest, CopiesClearTheThirdFlagButTheStoreKeepsIt) {
    SettingsConstructionRecord record;
    record.instance = SETTINGS_PRINTER_DEFAULT;
    record.flag9 = true;
    // Copy construction and assignment both carry the instance but clear flag9, while a Settings
    // built from the original record keeps it true.
    const SettingsConstructionRecord copied(record);
    EXPECT_FALSE(copied.flag9);
    EXPECT_EQ(copied.instance, SettingsInstanceId(SETTINGS_PRINTER_DEFAULT));
    SettingsConstructionRecord assigned;
    assigned = record;
    EXPECT_FALSE(assigned.flag9);
    EXPECT_EQ(assigned.instance, SettingsInstanceId(SETTINGS_PRINTER_DEFAULT));
    EXPECT_TRUE(Settings(record).GetConstructionRecord().flag9);
}
