/*
 * Tests AttributeBytesListTranslator, which exports a Settings store to an AttributeBytesRawList
 * and imports such a list back through an AttributeFilter. The fixture gives two current-settings
 * stores that queue changes on one FeatureChangeObserverManager, with a recording observer on it.
 * Its helpers build translators, write and read the finishings list, and flush pending
 * notifications. The tests cover round trips, the unspecified-value policies, the import actions
 * on a list of values, skipping entries that cannot be resolved, an import that throws partway,
 * and which changes are reported.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datamodel/settings/RecordingObserver.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/translators/AttributeBytesListTranslator.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Paths are built from feature ids. The nested ones list the enclosing collections first, so
// kMediaSize is the parent of kXDimension.
const FeatureIdWithContext kCopies{FeatureId(43)};
const FeatureIdWithContext kSides{FeatureId(46)};
const FeatureIdWithContext kFinishings{FeatureId(144)};
const FeatureIdWithContext kMediaCol{FeatureId(210)};
// media-col / media-size / x-dimension
const FeatureIdWithContext kXDimension{FeatureId(210), FeatureId(164), FeatureId(172)};
const FeatureIdWithContext kMediaSize{FeatureId(210), FeatureId(164)};

// Option value ids. The three finishings values serve to tell list items apart and to check their
// order.
constexpr std::int32_t kOneSided = 5420;
constexpr std::int32_t kTwoSidedLong = 5421;
constexpr std::int32_t kFinishingA = 6252;
constexpr std::int32_t kFinishingB = 6253;
constexpr std::int32_t kFinishingC = 6254;

using Translator = AttributeBytesListTranslator;

// Admits every setting except those `reject` names; may throw from inside, as a failing step would.
class TestFilter : public AttributeFilter {
public:
    // Built with the same inclusive context and element arguments as MakeTranslator's plain
    // filter, differing only in IsSettingAllowed. A reject function that throws aborts whichever
    // export or import step asked.
    TestFilter(std::function<bool(const SettingIdWithContext&)> reject, UnspecifiedPolicyEnum policy)
        : AttributeFilter(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, policy), m_reject(std::move(reject)) {}
    bool IsSettingAllowed(const SettingIdWithContext& setting, bool) const override { return !m_reject(setting); }

private:
    std::function<bool(const SettingIdWithContext&)> m_reject;
};

// IsRoot is checked first because the root path has no leaf to read.
bool IsListItem(const SettingIdWithContext& setting) {
    return !setting.IsRoot() && setting.GetLeafAttributeId().GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

class AttributeBytesListTranslatorTest : public ::testing::Test {
protected:
    // manager is declared before both stores, so the pointer MakeRecord hands them refers to a
    // member that is already built. Both stores use SETTINGS_CURRENT and queue their changes on
    // it.
    AttributeBytesListTranslatorTest()
        : manager(CKString("TranslatorTestObserverManager")), settings(MakeRecord()), other(MakeRecord()) {
        manager.RegisterObserver(observer, SettingsInstanceId(SETTINGS_ANY), FeatureIdWithContext(FeatureId(1)),
                                 FeatureChangeId(FEAT_CHANGE_ANY), 1);
    }
    // Unregisters with exactly the arguments used to register.
    ~AttributeBytesListTranslatorTest() override {
        manager.UnregisterObserver(observer, SettingsInstanceId(SETTINGS_ANY), FeatureIdWithContext(FeatureId(1)),
                                   FeatureChangeId(FEAT_CHANGE_ANY), 1);
    }

    SettingsConstructionRecord MakeRecord() {
        SettingsConstructionRecord record;
        record.instance = SETTINGS_CURRENT;
        record.observerManager = &manager;
        return record;
    }

    // Each call builds a fresh translator over the store. The default policy writes only specified
    // settings.
    static Translator MakeTranslator(
        Settings& store, AttributeFilter::UnspecifiedPolicyEnum policy = AttributeFilter::E_ALLOW_ONLY_SPECIFIED) {
        return Translator(std::make_unique<AttributeFilter>(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, policy), store);
    }

    // Each item is marked specified before the whole list is stored with one SetValue, which must
    // succeed.
    static void SetFinishings(Settings& store, std::initializer_list<std::int32_t> values) {
        ListOfValues list(AVTE_OPTION);
        for (const std::int32_t value : values) {
            auto item = std::make_unique<OptionValue>(ValueId(value));
            item->SetIsSpecified(true);  // as item writes through references leave them
            list.AddAttributeValue(std::move(item));
        }
        ASSERT_TRUE(store.SetValue(kFinishings, list));
    }

    // Returns the option enums in list order, or an empty vector when the store has no finishings
    // list.
    static std::vector<std::int32_t> Finishings(const Settings& store) {
        std::vector<std::int32_t> values;
        const AttributeValue* list = store.GetAttributeValue(kFinishings);
        if (list == nullptr) return values;
        for (const auto& item : list->GetListValue().GetElements()) {
            values.push_back(
                static_cast<const OptionValue&>(item->GetAttributeValue()).GetValueIdValue().GetValueEnum());
        }
        return values;
    }

    void FillSample(Settings& store) {
        store.SetIntegerValue(kCopies, 7);
        store.SetOptionValue(kSides, ValueId(kTwoSidedLong));
        store.SetIntegerValue(kXDimension, 215900);
        SetFinishings(store, {kFinishingA, kFinishingB});
    }

    // Clears earlier records first, so the result holds only what this NotifyObservers call
    // delivered.
    std::vector<std::string> Flush() {
        observer.changes.clear();
        manager.NotifyObservers();
        return observer.changes;
    }

    FeatureChangeObserverManager manager;
    test::RecordingObserver observer;
    Settings settings;
    Settings other;
};

// Checks values and specified state after the round trip. Re-exporting the imported store must
// then give the same raw list state as the first export.
TEST_F(AttributeBytesListTranslatorTest, ExportThenImportGivesTheSameStoreAndTheSameBytes) {
    FillSample(settings);
    const AttributeBytesRawList exported = MakeTranslator(settings).ExportSettings();
    ASSERT_FALSE(exported.IsEmpty());

    MakeTranslator(other).ImportSettings(exported, Translator::E_ACTION_REPLACE);
    std::int32_t copies = 0;
    EXPECT_EQ(other.GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 7);
    ValueId sides;
    EXPECT_EQ(other.GetOptionValue(kSides, sides), Settings::READ_SPECIFIED);
    EXPECT_EQ(sides.GetValueEnum(), kTwoSidedLong);
    std::int32_t width = 0;
    EXPECT_EQ(other.GetIntegerValue(kXDimension, width), Settings::READ_SPECIFIED);
    EXPECT_EQ(width, 215900);
    EXPECT_EQ(Finishings(other), (std::vector<std::int32_t>{kFinishingA, kFinishingB}));

    const AttributeBytesRawList again = MakeTranslator(other).ExportSettings();
    EXPECT_EQ(again.GetAttributeBytesRawListState(), exported.GetAttributeBytesRawListState());
}

// Only the top-level settings are marked unspecified, which is enough for the default policy to
// write nothing.
TEST_F(AttributeBytesListTranslatorTest, OnlySpecifiedPolicyExportsNothingFromAStoreWithoutSpecifiedSettings) {
    FillSample(settings);
    for (const auto* path : {&kCopies, &kSides, &kMediaCol, &kFinishings})
        ASSERT_TRUE(settings.SetIsSpecified(*path, false));
    EXPECT_TRUE(MakeTranslator(settings).ExportSettings().IsEmpty());
    // The other policies still write the unspecified values.
    EXPECT_FALSE(MakeTranslator(settings, AttributeFilter::E_ALLOW_ANY_UNSPECIFIED).ExportSettings().IsEmpty());
}

// Only the x dimension is set, and its collection is then marked unspecified. The default policy
// drops the whole branch. The parents policy writes one top-level entry for media-col as an
// unspecified list of attributes.
TEST_F(AttributeBytesListTranslatorTest, UnspecifiedCollectionWithSpecifiedChildIsWrittenOnlyWhenThePolicyAllowsIt) {
    settings.SetIntegerValue(kXDimension, 215900);
    ASSERT_TRUE(settings.SetIsSpecified(kMediaCol, false));

    EXPECT_TRUE(MakeTranslator(settings).ExportSettings().IsEmpty());
    const AttributeBytesRawList written =
        MakeTranslator(settings, AttributeFilter::E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN).ExportSettings();
    ASSERT_EQ(written.GetSize(), 1u);
    const AttributeBytes& mediaCol = written.GetAt(0);
    EXPECT_EQ(mediaCol.GetAttributeBytesId(), AttributeBytesFeatureId(210));
    const auto* list = mediaCol.GetAttributeBytesValue().GetAs<AttributeBytesListValue>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsSpecified());
    EXPECT_EQ(list->GetKindOfList(), AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES);

    // Read back, the collection keeps its unspecified state and the child its value.
    MakeTranslator(other, AttributeFilter::E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
        .ImportSettings(written, Translator::E_ACTION_REPLACE);
    std::int32_t width = 0;
    // The read reports unspecified but still gives back the imported 215900.
    EXPECT_EQ(other.GetIntegerValue(kXDimension, width), Settings::READ_UNSPECIFIED);
    EXPECT_EQ(width, 215900);
}

// The list itself is admitted and specified, but IsListItem rejects each item. The list is then
// left out entirely rather than written empty.
TEST_F(AttributeBytesListTranslatorTest, SpecifiedListWhoseItemsAreAllFilteredOutIsNotWritten) {
    SetFinishings(settings, {kFinishingA});
    Translator translator(std::make_unique<TestFilter>(IsListItem, AttributeFilter::E_ALLOW_ONLY_SPECIFIED), settings);
    EXPECT_TRUE(translator.ExportSettings().IsEmpty());
}

// The value is placed directly in the root list, not through SetValue, and the export throws
// ExceptionUnhandledSyntax on meeting it.
TEST_F(AttributeBytesListTranslatorTest, PageSizeValueMakesTheExportThrow) {
    auto value = std::make_unique<PageSizeValue>();
    value->SetIsSpecified(true);
    settings.GetListOfAttributes().AddAttribute(
        std::make_shared<Attribute>(std::make_unique<FeatureId>(43), std::move(value)));
    EXPECT_THROW(MakeTranslator(settings).ExportSettings(), ExceptionUnhandledSyntax);
}

// Five entries that cannot be resolved come before two valid ones. Each bad entry is skipped
// without stopping the import, so the root ends with exactly copies and sides.
TEST_F(AttributeBytesListTranslatorTest, ItemsThisBuildCannotResolveAreSkippedAndTheRestImports) {
    AttributeBytesRawList list;
    list.AddAttributeBytes(AttributeBytesFeatureId(99999), AttributeBytesIntegerValue(1, true));  // unknown feature
    list.AddAttributeBytes(AttributeBytesNewFeatureId("no-such-feature"), AttributeBytesIntegerValue(1, true));
    list.AddAttributeBytes(AttributeBytesFeatureId(43), AttributeBytesStringValue("seven", true));  // wrong kind
    list.AddAttributeBytes(AttributeBytesFeatureId(46),
                           AttributeBytesOptionValue(AttributeBytesValueId(6252), true));  // value of another feature
    list.AddAttributeBytes(AttributeBytesListOfValuesItemId(0),
                           AttributeBytesIntegerValue(1, true));  // item outside a list
    list.AddAttributeBytes(AttributeBytesFeatureId(43), AttributeBytesIntegerValue(4, true));
    list.AddAttributeBytes(AttributeBytesFeatureId(46),
                           AttributeBytesOptionValue(AttributeBytesValueId(kOneSided), true));

    MakeTranslator(settings).ImportSettings(list, Translator::E_ACTION_REPLACE);
    std::int32_t copies = 0;
    EXPECT_EQ(settings.GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 4);
    ValueId sides;
    EXPECT_EQ(settings.GetOptionValue(kSides, sides), Settings::READ_SPECIFIED);
    EXPECT_EQ(sides.GetValueEnum(), kOneSided);
    EXPECT_EQ(settings.GetListOfAttributes().GetNumberOfAttributes(), 2u);
}

// The store holds A, B and the import holds B, C. Replace gives B, C. Add appends to give A, B, B,
// C. Merge adds only C, since B is already present.
struct ListActionCase {
    Translator::ImportListOfValuesActionEnum action;
    std::vector<std::int32_t> expected;
};

class ListActionTest : public AttributeBytesListTranslatorTest, public ::testing::WithParamInterface<ListActionCase> {};

TEST_P(ListActionTest, ListOfValuesTakesTheImportedItemsAsTheActionSays) {
    SetFinishings(settings, {kFinishingA, kFinishingB});
    SetFinishings(other, {kFinishingB, kFinishingC});
    const AttributeBytesRawList imported = MakeTranslator(other).ExportSettings();

    MakeTranslator(settings).ImportSettings(imported, GetParam().action);
    EXPECT_EQ(Finishings(settings), GetParam().expected);
    EXPECT_TRUE(settings.IsSpecified(kFinishings));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ListActionTest,
    ::testing::Values(ListActionCase{Translator::E_ACTION_REPLACE, {kFinishingB, kFinishingC}},
                      ListActionCase{Translator::E_ACTION_ADD, {kFinishingA, kFinishingB, kFinishingB, kFinishingC}},
                      ListActionCase{Translator::E_ACTION_MERGE, {kFinishingA, kFinishingB, kFinishingC}}));

// The imported list holds only copies. With replace, every admitted setting missing from the list
// is left unspecified, and finishings is emptied.
TEST_F(AttributeBytesListTranslatorTest, ImportReplacesOnlyWhatTheFilterAdmits) {
    FillSample(settings);
    other.SetIntegerValue(kCopies, 2);
    const AttributeBytesRawList imported = MakeTranslator(other).ExportSettings();

    // Everything admitted takes part: what the list does not hold is left unspecified.
    MakeTranslator(settings).ImportSettings(imported, Translator::E_ACTION_REPLACE);
    std::int32_t copies = 0;
    EXPECT_EQ(settings.GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 2);
    EXPECT_FALSE(settings.IsSpecified(kSides));
    EXPECT_FALSE(settings.IsSpecified(kMediaCol));
    EXPECT_TRUE(Finishings(settings).empty());

    // A filter that leaves sides out keeps it as it was.
    settings.SetOptionValue(kSides, ValueId(kTwoSidedLong));
    // Sides is rejected, so the import leaves its current specified value alone.
    Translator keepSides(std::make_unique<TestFilter>([](const SettingIdWithContext& s) { return s.IsEqual(kSides); },
                                                      AttributeFilter::E_ALLOW_ONLY_SPECIFIED),
                         settings);
    keepSides.ImportSettings(imported, Translator::E_ACTION_REPLACE);
    EXPECT_TRUE(settings.IsSpecified(kSides));
}

TEST_F(AttributeBytesListTranslatorTest, FailingImportLeavesTheStoreAndTheObserversUntouched) {
    FillSample(settings);
    FillSample(other);
    other.SetIntegerValue(kCopies, 99);
    const AttributeBytesRawList imported = MakeTranslator(other).ExportSettings();
    // Captured with the any-unspecified policy so unspecified entries are compared too.
    const AttributeBytesRawList before =
        MakeTranslator(settings, AttributeFilter::E_ALLOW_ANY_UNSPECIFIED).ExportSettings();
    // Drops the changes that FillSample queued, so the final Flush sees only what the failed
    // import left behind.
    Flush();

    // The filter fails once the import has already placed copies and sides.
    Translator failing(std::make_unique<TestFilter>(
                           [](const SettingIdWithContext& s) -> bool {
                               if (s.IsEqual(kXDimension)) PDCORE_THROW(ExceptionCorruptData, "damaged");
                               return false;
                           },
                           AttributeFilter::E_ALLOW_ONLY_SPECIFIED),
                       settings);
    EXPECT_THROW(failing.ImportSettings(imported, Translator::E_ACTION_REPLACE), ExceptionCorruptData);

    // The store matches its earlier export, and no notification is pending, so neither the values
    // placed before the throw nor their changes remain.
    EXPECT_EQ(MakeTranslator(settings, AttributeFilter::E_ALLOW_ANY_UNSPECIFIED).ExportSettings(), before);
    EXPECT_TRUE(Flush().empty());
}

TEST_F(AttributeBytesListTranslatorTest, ImportReportsTheChangedSettingsOnce) {
    other.SetIntegerValue(kCopies, 3);
    const AttributeBytesRawList imported = MakeTranslator(other).ExportSettings();
    // other shares the manager, so its queued change is flushed away first.
    Flush();

    MakeTranslator(settings).ImportSettings(imported, Translator::E_ACTION_REPLACE);
    // Exactly one entry: the fixed prefix followed by the copies path's dump string.
    EXPECT_EQ(Flush(), std::vector<std::string>{"22003 " + SettingIdWithContext(kCopies).GetDumpDisplayString().str()});
}

// Replacing A, B, C with B reports the list's own path first, then items 1 and 2, the indexes no
// longer present.
TEST_F(AttributeBytesListTranslatorTest, ReplacingWithAShorterListReportsTheItemsThatAreGone) {
    SetFinishings(settings, {kFinishingA, kFinishingB, kFinishingC});
    SetFinishings(other, {kFinishingB});
    const AttributeBytesRawList imported = MakeTranslator(other).ExportSettings();
    Flush();

    MakeTranslator(settings).ImportSettings(imported, Translator::E_ACTION_REPLACE);
    EXPECT_EQ(Finishings(settings), std::vector<std::int32_t>{kFinishingB});
    // Builds the expected entry for item `index` of the finishings list.
    const auto item = [](std::uint32_t index) {
        return "22003 " + SettingIdWithContext(kFinishings)
                              .PushListOfValuesItemId(ListOfValuesItemId(index))
                              .GetDumpDisplayString()
                              .str();
    };
    const std::vector<std::string> expected = {
        "22003 " + SettingIdWithContext(kFinishings).GetDumpDisplayString().str(), item(1), item(2)};
    EXPECT_EQ(Flush(), expected);
}

}  // namespace
