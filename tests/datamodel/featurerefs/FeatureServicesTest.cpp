/*
 * Tests of the feature services on a FeatureServicesTestModel, covering several areas. They check
 * which kind of reference a path yields and which typed getters refuse a path, and how the root
 * collections reach each settings store. They also cover restoring defaults, mass sets and their
 * delivery to observers, event observers, the defaults context of list items, the defaults
 * provider, copying and validating settings, feature support and contexts, and transaction
 * references. gtest builds a fresh fixture for every test, so each starts from an untouched model.
 * Observers and transaction recording must be set up before the writes they are meant to see.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datamodel/featurerefs/FeatureServicesTestModel.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefFactory.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"

using namespace pdcore;
using namespace pdcore::test;
using namespace pdcore::DataModelIds;

namespace {

// gtest constructs a new instance for every TEST_F, so writes to the model never leak from one
// test into the next.
class FeatureServicesTest : public ::testing::Test {
protected:
    // Reads the top-level copies value of the current settings through an integer reference. The
    // seed of -1 matches no count any test expects, so a read that does not fill it fails the
    // comparison.
    std::int32_t Copies() {
        std::int32_t copies = -1;
        model.GetIntegerFeature(Path({features::kCopies})).GetValue(copies);
        return copies;
    }

    // The object under test; tests reach its stores (Standard, current, capabilities) and its
    // counters such as clearPreviousCalls and validations.
    FeatureServicesTestModel model;
};

// Keeps the events it receives.
class EventRecorder : public IObserver {
public:
    // Notifications that EventNotification::From does not turn into an event are ignored, as is
    // the second argument; events are appended in arrival order.
    void ProcessNotification(const INotification& notification, unsigned int) override {
        if (const EventNotification* event = EventNotification::From(notification)) {
            events.push_back(event->GetEventId().GetEnum());
        }
    }
    std::vector<EventEnum> events;
};

// Table-driven: each path must yield a reference of the expected kind that keeps exactly the path
// it was asked for.
TEST_F(FeatureServicesTest, GetFeatureChoosesTheReferenceKindFromWhatThePathAddresses) {
    // A run-time feature whose attribute type is page size; the table expects it to come back as a
    // list of features.
    const FeatureId pageSize = RunTimeFeature("test-refs-page-size", AVTE_PAGESIZE);
    const FeatureId lengthRange = RunTimeFeature("test-refs-length-range", AVTE_RANGEOFDIMENSION);
    // The wildcard as a member of the mediaCol collection, rather than at the top level.
    FeatureIdWithContext wildcardMember = Path({features::kMediaCol});
    wildcardMember.PushFeature(FeatureId(FEATURE_ANY));
    const struct {
        const char* name;
        FeatureIdWithContext path;
        FeatureRefEnum kind;
    } cases[] = {
        {"integer", Path({features::kCopies}), FRE_INTEGER},
        {"option", Path({features::kSides}), FRE_OPTION},
        {"text", Path({features::kJobName}), FRE_STRING},
        {"boolean", Path({features::kSimpleFold}), FRE_BOOLEAN},
        {"dimension", Path({features::kBookletGutter}), FRE_DIMENSION},
        {"resolution", Path({features::kPrinterResolution}), FRE_RESOLUTION},
        {"range of dimension", FeatureIdWithContext(lengthRange), FRE_RANGE_OF_DIMENSION},
        {"list", Path({features::kPageRanges}), FRE_LIST_OF_VALUES},
        {"collection", Path({features::kMediaCol}), FRE_LIST_OF_FEATURES},
        {"page size", FeatureIdWithContext(pageSize), FRE_LIST_OF_FEATURES},
        {"item of a list of ranges", Path({features::kPageRanges}).PushItem(0), FRE_RANGE},
        {"item of a list of options", Path({features::kFinishings}).PushItem(2), FRE_OPTION},
        {"item of a list of collections", Path({features::kFormsCol}).PushItem(1), FRE_LIST_OF_FEATURES},
        {"wildcard", Path({FEATURE_ANY}), FRE_OPTION},
        {"wildcard member", wildcardMember, FRE_OPTION},
    };
    for (const auto& test : cases) {
        const std::unique_ptr<FeatureRef> ref = model.GetFeature(test.path);
        // Streaming the case name identifies the failing row when one of the expectations fails.
        EXPECT_EQ(ref->GetFeatureRefType(), test.kind) << test.name;
        EXPECT_TRUE(ref->GetFeatureIdWithContextRef().IsEqual(test.path)) << test.name;
    }
    // Checks the concrete class as well as the enum tag: page size gives a ListOfFeaturesRef and
    // the top-level wildcard an OptionFeatureRef.
    EXPECT_NE(dynamic_cast<ListOfFeaturesRef*>(model.GetFeature(FeatureIdWithContext(pageSize)).get()), nullptr);
    EXPECT_NE(dynamic_cast<OptionFeatureRef*>(model.GetFeature(Path({FEATURE_ANY})).get()), nullptr);
}

TEST_F(FeatureServicesTest, TypedGettersRefuseAFeatureOfAnotherSyntaxNamingThemselves) {
    const FeatureIdWithContext copies = Path({features::kCopies});
    const struct {
        const char* function;
        std::function<void()> call;
    } cases[] = {
        {"DataModelFeatureServices::GetBooleanFeature", [&] { model.GetBooleanFeature(copies); }},
        {"DataModelFeatureServices::GetOptionFeature", [&] { model.GetOptionFeature(copies); }},
        {"DataModelFeatureServices::GetStringFeature", [&] { model.GetStringFeature(copies); }},
        {"DataModelFeatureServices::GetDimensionFeature", [&] { model.GetDimensionFeature(copies); }},
        {"DataModelFeatureServices::GetRangeFeature", [&] { model.GetRangeFeature(copies); }},
        {"DataModelFeatureServices::GetRangeOfDimensionFeature", [&] { model.GetRangeOfDimensionFeature(copies); }},
        {"DataModelFeatureServices::GetResolutionFeature", [&] { model.GetResolutionFeature(copies); }},
        {"DataModelFeatureServices::GetListOfFeatures", [&] { model.GetListOfFeatures(copies); }},
        {"DataModelFeatureServices::GetListOfValues", [&] { model.GetListOfValues(copies); }},
        {"DataModelFeatureServices::GetIntegerFeature",
         [&] { model.GetIntegerFeature(Path({features::kPagesPerSubset})); }},
    };
    // Reaching ADD_FAILURE means the call returned. Any exception other than
    // ExceptionFeatureIsOfADifferentType escapes the catch and fails the test.
    for (const auto& test : cases) {
        try {
            test.call();
            ADD_FAILURE() << test.function << " did not throw";
        } catch (const ExceptionFeatureIsOfADifferentType& failure) {
            // The exception must carry the qualified name of the getter that refused, compared as
            // a CKString.
            EXPECT_EQ(failure.GetFunctionName(), CKString(test.function));
        }
    }
    // Positive controls: the matching getter accepts copies, an item of pagesPerSubset, and the
    // wildcard path.
    EXPECT_EQ(model.GetIntegerFeature(copies).GetFeatureRefType(), FRE_INTEGER);
    EXPECT_EQ(model.GetIntegerFeature(Path({features::kPagesPerSubset}).PushItem(3)).GetFeatureRefType(), FRE_INTEGER);
    EXPECT_EQ(model.GetOptionFeature(Path({FEATURE_ANY})).GetFeatureRefType(), FRE_OPTION);
}

// Root collections: one without a store argument works on the current settings;
// GetFeaturesFromSettings works on the store passed in.
TEST_F(FeatureServicesTest, TheRootCollectionReachesTheWholeTreeOfTheChosenStore) {
    // A write through the root collection lands at the top-level copies path that Copies() reads.
    model.GetFeatures().GetIntegerFeature(FeatureId(features::kCopies)).SetValue(4);
    EXPECT_EQ(Copies(), 4);
    EXPECT_TRUE(model.GetFeatures().GetFeatureIdWithContextRef().IsRoot());

    // A sub-collection's member references extend its path, so media under it addresses mediaCol
    // then media.
    const ListOfFeaturesRef mediaCol = model.GetFeatures(FeatureId(features::kMediaCol));
    EXPECT_TRUE(mediaCol.GetOptionFeature(FeatureId(features::kMedia))
                    .GetFeatureIdWithContextRef()
                    .IsEqual(Path({features::kMediaCol, features::kMedia})));

    // Another store of the same data model: the standard defaults.
    ListOfFeaturesRef defaults = model.GetFeaturesFromSettings(model.Standard());
    defaults.GetIntegerFeature(FeatureId(features::kCopies)).SetValue(9);
    std::int32_t stored = 0;
    EXPECT_EQ(model.Standard().GetIntegerValue(Path({features::kCopies}), stored), Settings::READ_SPECIFIED);
    EXPECT_EQ(stored, 9);
    EXPECT_EQ(Copies(), 4);
    EXPECT_EQ(defaults.GetSettingsInstanceId(), SETTINGS_DEFAULT);
    // A sub-collection taken from a store has a one-step path, the collection feature alone.
    EXPECT_EQ(model.GetFeaturesFromSettings(FeatureId(features::kMediaCol), model.Standard())
                  .GetFeatureIdWithContextRef()
                  .GetPathLength(),
              1u);
}

// Standard holds 2 and two-sided-long-edge while current holds 9 and one-sided. Recording and the
// observer start only afterwards, so the restore is the only change they see.
TEST_F(FeatureServicesTest, SetToDefaultValuesRestoresTheSetAsOneMassSetAndSkipsTheWildcardPath) {
    model.Standard().SetIntegerValue(Path({features::kCopies}), 2);
    model.Standard().SetOptionValue(Path({features::kSides}), ValueId(values::kTwoSidedLongEdge));
    model.GetIntegerFeature(Path({features::kCopies})).SetValue(9);
    model.GetOptionFeature(Path({features::kSides})).SetValue(ValueId(values::kOneSided));
    model.RecordTransactions();
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);

    SetOfSettingIds settings;
    settings.InsertSetting(Path({FEATURE_ANY}));
    settings.InsertSetting(Path({features::kCopies}));
    settings.InsertSetting(Path({features::kSides}));
    model.SetToDefaultValues(settings, FPE_ALL_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);

    EXPECT_EQ(Copies(), 2);
    EXPECT_EQ(model.GetOptionFeature(Path({features::kSides})).GetValue(), ValueId(values::kTwoSidedLongEdge));
    EXPECT_EQ(model.GetCurrentSettingsRef().GetAttributeValue(Path({FEATURE_ANY})), nullptr);
    // A single delivery carries both changes, since the restore runs as one mass set.
    EXPECT_EQ(recorder.deliveries, 1);  // both changes together, at the end of the mass set
    EXPECT_TRUE(recorder.Saw(FEAT_CHANGE_VALUE_CHANGED, Path({features::kCopies})));
    EXPECT_TRUE(recorder.Saw(FEAT_CHANGE_VALUE_CHANGED, Path({features::kSides})));
    // clearPreviousCalls counts calls on the test model; one restore makes one call.
    EXPECT_EQ(model.clearPreviousCalls, 1);

    // One transaction: one undo brings both back.
    ASSERT_TRUE(model.CanUndo());
    // A single undo reverts both restored values to 9 and one-sided, so the restore was one
    // transaction.
    model.UndoLastTransaction();
    EXPECT_EQ(Copies(), 9);
    EXPECT_EQ(model.GetOptionFeature(Path({features::kSides})).GetValue(), ValueId(values::kOneSided));
}

// With FPE_ALL_FEATURES, IOEFE_EXCLUSIVE keeps copies out of the restore (9 stays) and
// IOEFE_INCLUSIVE lets it in (2 is restored).
TEST_F(FeatureServicesTest, SetToDefaultValuesRestoresOnlyWhatTheFilterAdmits) {
    model.Standard().SetIntegerValue(Path({features::kCopies}), 2);
    model.GetIntegerFeature(Path({features::kCopies})).SetValue(9);
    SetOfSettingIds settings;
    settings.InsertSetting(Path({features::kCopies}));
    // Excluding every feature of the format: nothing is restored.
    model.SetToDefaultValues(settings, FPE_ALL_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_EXCLUSIVE);
    EXPECT_EQ(Copies(), 9);
    model.SetToDefaultValues(settings, FPE_ALL_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);
    EXPECT_EQ(Copies(), 2);
}

TEST_F(FeatureServicesTest, AFailingDefaultRestoreEndsItsMassSetAndTransaction) {
    model.RecordTransactions();
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    SetOfSettingIds settings;
    settings.InsertSetting(Path({features::kCopies}));
    // Sides under copies, which is an integer and has no members, so this path makes the restore
    // throw ExceptionFeatureNotFound.
    settings.InsertSetting(Path({features::kCopies, features::kSides}));  // no such place
    EXPECT_THROW(model.SetToDefaultValues(settings, FPE_ALL_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE),
                 ExceptionFeatureNotFound);
    // Delivery is on again and no transaction is left open: a later write is delivered at once
    // and can be undone on its own.
    recorder.Clear();
    // One write yields exactly one delivery, so the restore's mass set was ended by the throw.
    // Undoing it alone leaves copies unspecified, so it was not merged into an open transaction.
    model.GetIntegerFeature(Path({features::kCopies})).SetValue(3);
    EXPECT_EQ(recorder.deliveries, 1);
    EXPECT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_FALSE(model.GetIntegerFeature(Path({features::kCopies})).IsSpecified());
}

// Writes inside a mass set are held and delivered together when the outermost EndMassSet runs.
TEST_F(FeatureServicesTest, AMassSetDeliversItsChangesTogetherAtItsEnd) {
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    model.BeginMassSet();
    model.GetIntegerFeature(Path({features::kCopies})).SetValue(2);
    model.GetOptionFeature(Path({features::kSides})).SetValue(ValueId(values::kTwoSidedShortEdge));
    model.BeginMassSet();  // nested: only the outermost end delivers
    model.GetStringFeature(Path({features::kJobName})).SetValue(CKString("report"));
    model.EndMassSet();
    // The inner EndMassSet has returned, yet nothing has been delivered while the outer set is
    // still open.
    EXPECT_EQ(recorder.deliveries, 0);
    model.EndMassSet();
    EXPECT_EQ(recorder.deliveries, 1);
    // All three writes, including the one made in the nested set, arrive in that one delivery.
    EXPECT_EQ(recorder.changes.size(), 3u);
    EXPECT_TRUE(recorder.Saw(FEAT_CHANGE_VALUE_CHANGED, Path({features::kJobName})));

    recorder.Clear();
    model.GetIntegerFeature(Path({features::kCopies})).SetValue(3);
    EXPECT_EQ(recorder.deliveries, 1);  // outside a mass set each write is delivered at once
}

// Two observers on mediaCol with cookies 5 and 6: one registered without a change id, one only for
// value changes.
TEST_F(FeatureServicesTest, AnObserverWithoutChangeIdReceivesEveryKindOfChange) {
    const FeatureIdWithContext mediaCol = Path({features::kMediaCol});
    ChangeRecorder any;
    ChangeRecorder valueOnly;
    model.RegisterObserver(any, SETTINGS_CURRENT, mediaCol, 5);
    model.RegisterObserver(valueOnly, SETTINGS_CURRENT, mediaCol, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), 6);

    // Writing a member creates the collection.
    model.GetIntegerFeature(Path({features::kMediaCol, 173})).SetValue(100);
    EXPECT_TRUE(any.Saw(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, mediaCol));
    EXPECT_TRUE(valueOnly.changes.empty());

    const FeatureChangeEnum kinds[] = {FEAT_CHANGE_STATE_CHANGED, FEAT_CHANGE_OPTIONS_STATE_CHANGED,
                                       FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED, FEAT_CHANGE_VALUE_CHANGED};
    for (const FeatureChangeEnum kind : kinds) {
        // Queues a change by hand on the observer manager; NotifyObservers then delivers it.
        model.GetFeatureChangeObserverManagerRef().AddNotification(SETTINGS_CURRENT, mediaCol, FeatureChangeId(kind));
        model.NotifyObservers();
        EXPECT_TRUE(any.Saw(kind, mediaCol)) << FeatureChangeId::GetDebugDisplayString(kind);
    }
    // Of the four queued kinds, only FEAT_CHANGE_VALUE_CHANGED reached the value-only observer.
    EXPECT_EQ(valueOnly.changes.size(), 1u);
    // Another store's changes are not this subscription's.
    model.GetFeatureChangeObserverManagerRef().AddNotification(SETTINGS_DEFAULT, mediaCol,
                                                               FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
    model.NotifyObservers();
    // Five is the creation plus the four queued kinds; the change queued for SETTINGS_DEFAULT did
    // not arrive.
    EXPECT_EQ(any.changes.size(), 5u);

    // Unregistering repeats the store, path, change id and cookie used when registering.
    model.UnregisterObserver(any, SETTINGS_CURRENT, mediaCol, 5);
    model.UnregisterObserver(valueOnly, SETTINGS_CURRENT, mediaCol, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), 6);
    any.Clear();
    valueOnly.Clear();
    // Unspecifying the collection after both unregistered reaches neither observer.
    model.GetListOfFeatures(mediaCol).SetIsSpecified(false);
    EXPECT_TRUE(any.changes.empty());
    EXPECT_TRUE(valueOnly.changes.empty());
}

TEST_F(FeatureServicesTest, EventsReachTheirObserversUntilTheyUnregister) {
    EventRecorder recorder;
    model.RegisterObserver(recorder, EventId(EVENT_DRIVER_UI_MAIN_OK), 7);
    model.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_MAIN_OK)));
    // A different event id is not delivered to an observer registered for EVENT_DRIVER_UI_MAIN_OK.
    model.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0], EVENT_DRIVER_UI_MAIN_OK);
    // Uses the same event id and cookie 7 as the registration; the later event then goes
    // unrecorded.
    model.UnregisterObserver(recorder, EventId(EVENT_DRIVER_UI_MAIN_OK), 7);
    model.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_UI_MAIN_OK)));
    EXPECT_EQ(recorder.events.size(), 1u);
}

// For a list with a context feature, the item index is dropped and the member is placed under that
// context feature. Other paths map to themselves.
TEST_F(FeatureServicesTest, DefaultsOfListItemsAreKeptUnderTheListsContextFeature) {
    const struct {
        const char* name;
        FeatureIdWithContext path;
        FeatureIdWithContext expected;
    } cases[] = {
        {"list with a context feature", Path({features::kPageOverrides}).PushItem(2).PushFeature(FeatureId(43)),
         Path({features::kPageOverridesContext, features::kCopies})},
        {"list without one", Path({features::kFinishings}).PushItem(3), Path({features::kFinishings}).PushItem(3)},
        {"collection", Path({features::kMediaCol, features::kMedia}), Path({features::kMediaCol, features::kMedia})},
        {"top level", Path({features::kCopies}), Path({features::kCopies})},
    };
    for (const auto& test : cases) {
        EXPECT_TRUE(model.GetAppropriateFeatureForDefaults(test.path)->IsEqual(test.expected)) << test.name;
    }
    // Item 1 of page overrides, taken as a collection, maps a relative member path under the same
    // context feature.
    const ListOfFeaturesRef overrideItem = model.GetListOfValues(Path({features::kPageOverrides})).GetListOfFeatures(1);
    EXPECT_TRUE(overrideItem.GetAppropriateFeatureForDefaults(Path({features::kCopies}))
                    ->IsEqual(Path({features::kPageOverridesContext, features::kCopies})));
}

// Without a stored default, the provider gives the capability range minimum (5) as unspecified.
// Once Standard holds 3, it gives 3 as specified.
TEST_F(FeatureServicesTest, TheDefaultValuesProviderGivesWhatTheReferenceReads) {
    const FeatureIdWithContext copies = Path({features::kCopies});
    model.GetCapabilitiesRef().SetIntegerRange(copies, 5, 10);
    std::unique_ptr<AttributeValue> value = model.GetFeatureDefaultAttributeValue(copies);
    ASSERT_EQ(value->GetAttributeValueType(), AVTE_INTEGER);
    // The cast relies on the ASSERT above, which stops the test before it when the type differs.
    EXPECT_EQ(static_cast<const IntegerValue&>(*value).GetValue(), 5);
    EXPECT_FALSE(value->IsSpecified());

    model.Standard().SetIntegerValue(copies, 3);
    value = model.GetFeatureDefaultAttributeValue(copies);
    EXPECT_EQ(static_cast<const IntegerValue&>(*value).GetValue(), 3);
    EXPECT_TRUE(value->IsSpecified());
}

// Both targets are SETTINGS_SUPPLEMENTAL_DEFAULT stores. IOEFE_EXCLUSIVE copies nothing for
// copies; IOEFE_INCLUSIVE copies 7 as specified.
TEST_F(FeatureServicesTest, AssignCurrentSettingsCopiesWhatTheFilterAdmits) {
    model.GetIntegerFeature(Path({features::kCopies})).SetValue(7);
    SettingsConstructionRecord record;
    record.instance = SETTINGS_SUPPLEMENTAL_DEFAULT;
    Settings excluded(record);
    model.AssignCurrentSettingsToThisSettings(excluded, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE);
    EXPECT_EQ(excluded.GetAttributeValue(Path({features::kCopies})), nullptr);

    Settings target(record);
    model.AssignCurrentSettingsToThisSettings(target, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    std::int32_t copies = 0;
    EXPECT_EQ(target.GetIntegerValue(Path({features::kCopies}), copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 7);
}

// The model records each validation as the settings object, the mode and the enforce flag.
TEST_F(FeatureServicesTest, ValidationRunsOnTheCurrentSettingsOrTheActiveDefaultsInTheCorrectingMode) {
    const FeatureIdWithContext copies = Path({features::kCopies});
    model.GetCapabilitiesRef().SetIntegerRange(copies, 1, 10);
    model.GetIntegerFeature(copies).SetValue(50);  // writes never check capabilities
    EXPECT_EQ(Copies(), 50);

    // Correcting mode pulls 50 to the range's upper bound, so Copies() then reads 10.
    model.ExecuteCapabilitiesValidationOnCurrentSettings(SettingsValidator::ERFE_REQUIRED_FEATURES_NOT_ENFORCED);
    ASSERT_EQ(model.validations.size(), 1u);
    EXPECT_EQ(model.validations[0].settings, &model.GetCurrentSettingsRef());
    EXPECT_EQ(model.validations[0].mode, SettingsValidator::SVME_CORRECT_TO_CAPABILITIES);
    EXPECT_EQ(model.validations[0].enforce, SettingsValidator::ERFE_REQUIRED_FEATURES_NOT_ENFORCED);
    EXPECT_EQ(Copies(), 10);

    model.ExecuteCapabilitiesValidationOnDefaults(SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED);
    ASSERT_EQ(model.validations.size(), 2u);
    // Validation of defaults runs on the active default settings object, compared by address.
    EXPECT_EQ(model.validations[1].settings, &model.GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE));
    EXPECT_EQ(model.validations[1].mode, SettingsValidator::SVME_CORRECT_TO_CAPABILITIES);
    EXPECT_EQ(model.validations[1].enforce, SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED);
}

// Support is read from the capabilities; contexts come from the tracker, which must be updated
// from the current settings first.
TEST_F(FeatureServicesTest, SupportAndContextsComeFromTheCapabilitiesAndTheTracker) {
    const FeatureIdWithContext copies = Path({features::kCopies});
    EXPECT_TRUE(model.IsFeatureSupported(copies));
    model.GetCapabilitiesRef().SetIsSupported(copies, false);
    EXPECT_FALSE(model.IsFeatureSupported(copies));

    const FeatureIdWithContext inCollection = Path({features::kMediaCol, features::kMedia});
    const FeatureIdWithContext inListItem = Path({features::kFormsCol}).PushItem(1).PushFeature(FeatureId(162));
    // Media is set both in a collection and inside item 1 of a list, so the feature has two
    // contexts.
    model.GetCurrentSettingsRef().SetOptionValue(inCollection, ValueId(VALUE_ANY));
    model.GetCurrentSettingsRef().SetOptionValue(inListItem, ValueId(VALUE_ANY));
    model.GetFeatureContextTrackerRef().UpdateCurrentSettings(model);
    std::vector<FeatureIdWithContext> contexts;
    model.GetAllContextsForFeature(FeatureId(features::kMedia), contexts);
    ASSERT_EQ(contexts.size(), 2u);
    // The order of the returned contexts is not assumed; each path only has to appear once.
    EXPECT_TRUE(contexts[0].IsEqual(inListItem) || contexts[1].IsEqual(inListItem));
    EXPECT_TRUE(contexts[0].IsEqual(inCollection) || contexts[1].IsEqual(inCollection));
}

TEST_F(FeatureServicesTest, OpenTransactionsAreClosedByTheirReferences) {
    model.RecordTransactions();
    EXPECT_FALSE(model.CanUndo());
    {
        // Both writes below fall inside this group. Closing it with true makes them one undo step,
        // after which copies is unspecified again.
        const std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
        EXPECT_TRUE(group->IsGroup());
        model.GetIntegerFeature(Path({features::kCopies})).SetValue(1);
        model.GetIntegerFeature(Path({features::kCopies})).SetValue(2);
        group->Close(true);
    }
    ASSERT_TRUE(model.CanUndo());
    model.UndoLastTransaction();  // the group is one step
    EXPECT_FALSE(model.GetIntegerFeature(Path({features::kCopies})).IsSpecified());
    // GetOpenTransactionRef gives a single transaction, not a group, and it is closed through its
    // reference.
    const std::unique_ptr<TransactionRef> single = model.GetOpenTransactionRef();
    EXPECT_FALSE(single->IsGroup());
    single->Close(true);
}

}  // namespace
