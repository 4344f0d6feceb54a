/*
 * Drives DataModelManager from outside: population from data sources, the notifications observers
 * get during and after it, the default-setting stores, undo, validation, context tracking, the
 * feature-change debugger and the const dumps. ProbeSource logs each data-source protocol call
 * into a shared vector so call order can be compared, and on request writes a default or throws
 * during integration. Listener counts feature changes and events, opening bundles into their
 * parts. Most tests populate from SampleProductDataSource and read values back through
 * GetCurrentSettingsRef. The fixture's ProductStringLoader is passed by reference to every
 * manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Top-level paths with no context, shared by the tests that read or write copies and sides.
const FeatureIdWithContext kCopies{FeatureId(CKString("copies"))};
const FeatureIdWithContext kSides{FeatureId(CKString("sides"))};

// Records the protocol calls and what it reads and writes while integrating.
class ProbeSource : public DataSource {
public:
    // The log is held by reference, so it must outlive the source. The name prefixes each entry,
    // as in "first:integrate", so calls from two sources writing into one log can be told apart.
    explicit ProbeSource(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces&) override { Log("register-integrate"); }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override {
        Log("integrate");
        // Writes 4 into copies of the defaults the integrator hands out; the defaults test below
        // finds it in the standard store and, through the active defaults, in the current
        // settings.
        if (writeCopiesDefault) integrator.GetDefaultSettings().GetIntegerFeature(kCopies.GetFeatureId()).SetValue(4);
        // Throws only after logging and after any default write, so a failing run still leaves
        // "integrate" in the log.
        if (fail) PDCORE_THROW(ExceptionInvalidArgument, CKString("probe failure"));
    }
    void UpdateCurrentSettings(FeatureServices&) override { Log("update"); }
    // Switches read during IntegrateSourceData, so they must be set before PopulateFromSourceData.
    bool writeCopiesDefault = false;
    bool fail = false;

private:
    void Log(const char* what) { m_log.push_back(m_name + ":" + what); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Counts feature changes and events, bundles flattened.
class Listener : public IObserver {
public:
    // deliveries counts calls, while changes and events count the notifications inside them. A
    // bundle holding five changes therefore adds 1 to deliveries and 5 to changes. The second
    // argument is ignored.
    void ProcessNotification(const INotification& notification, unsigned int) override {
        ++deliveries;
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& inner : *bundle) Count(inner);
        } else {
            Count(notification);
        }
    }
    int deliveries = 0;
    int changes = 0;
    std::vector<int> events;

private:
    void Count(const INotification& notification) {
        // The two checks are independent, so a notification that were both types would be counted
        // in both.
        if (dynamic_cast<const FeatureChangeNotification*>(&notification) != nullptr) ++changes;
        if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
            events.push_back(event->GetEventId().GetEnum());
        }
    }
};

class DataModelManagerTest : public ::testing::Test {
protected:
    ProductStringLoader strings;
};

}  // namespace

// PopulateFromSourceData appends the manager's own sources after the caller's. With two caller
// sources the vector grows to 8, and with none it grows to 6, so the manager adds six. The log
// shows each phase runs over every caller source before the next phase starts.
TEST_F(DataModelManagerTest, OwnDataSourcesFollowTheCallersAndStayInTheVector) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString("/data"), strings, false, false);
    std::vector<std::string> log;
    ProbeSource first(log, "first");
    ProbeSource second(log, "second");
    std::vector<DataSource*> sources{&first, &second};
    manager.PopulateFromSourceData(sources);
    // ASSERT rather than EXPECT, so the indexing up to 7 below is never reached on a shorter
    // vector.
    ASSERT_EQ(sources.size(), 8u);
    EXPECT_EQ(sources[2], &manager.GetFeatureContextTrackerRef());
    EXPECT_EQ(sources[3], &manager.GetMediaHandlerRef());
    EXPECT_EQ(sources[4], &manager.GetMediaWeightHandlerRef());
    EXPECT_EQ(GetDataSourceClassName(*sources[5]), CKString("SpecialPagesDataSource"));
    EXPECT_EQ(sources[7], &manager.GetCbrDataSourceRef());
    // Only the probes write to the log, so the manager's own sources do not appear. The order is
    // phase by phase, not source by source.
    const std::vector<std::string> expected{"first:register-integrate",
                                            "second:register-integrate",
                                            "first:integrate",
                                            "second:integrate",
                                            "first:update",
                                            "second:update"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(manager.GetDataFilesRootPath(), CKString("/data"));

    std::vector<DataSource*> none;
    // An empty data root is accepted.
    DataModelManager empty(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    empty.PopulateFromSourceData(none);
    EXPECT_EQ(none.size(), 6u);
}

// The default kind is standard before population and active after it. The copies default written
// while integrating lands in the standard store and from there reaches the current settings.
TEST_F(DataModelManagerTest, DefaultsWrittenWhileIntegratingAreTheStandardOnes) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    std::vector<std::string> log;
    ProbeSource source(log, "probe");
    source.writeCopiesDefault = true;
    std::vector<DataSource*> sources{&source};
    EXPECT_EQ(manager.GetCurrentDefaultKind(), DEFAULT_SETTINGS_STANDARD);
    manager.PopulateFromSourceData(sources);
    EXPECT_EQ(manager.GetCurrentDefaultKind(), DEFAULT_SETTINGS_ACTIVE);
    std::int32_t copies = 0;
    EXPECT_EQ(
        manager.GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_STANDARD).GetIntegerValue(kCopies, copies),
        Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 4);
    // The current settings start from the active defaults.
    EXPECT_EQ(manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 4);
}

// The exception leaves PopulateFromSourceData with a trail step that names the source class, the
// method and its position. Its count of 7 matches the one caller source plus the six sources the
// manager appends.
TEST_F(DataModelManagerTest, AFailingDataSourceCarriesTheStepInItsTrail) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    std::vector<std::string> log;
    ProbeSource source(log, "probe");
    source.fail = true;
    std::vector<DataSource*> sources{&source};
    try {
        manager.PopulateFromSourceData(sources);
        // FAIL returns from the test, so the check after the try block runs only when the expected
        // exception arrived.
        FAIL() << "no exception";
    } catch (const ExceptionInvalidArgument& error) {
        bool found = false;
        for (const CKString& step : error.GetContextTrail()) {
            // Searched as a substring, because a trail entry may hold more text than this step.
            found = found || step.Find("calling ProbeSource::IntegrateSourceData() - 1 of 7") != CKString::npos;
        }
        EXPECT_TRUE(found);
    }
    // Delivery was switched back on while unwinding.
    EXPECT_TRUE(manager.GetFeatureChangeObserverManagerRef().IsObserverNotificationEnabled());
}

// Unlike the other tests, this one passes true as the last constructor flag. An observer
// registered for any settings and any feature is counted across the whole population.
TEST_F(DataModelManagerTest, WithoutNotificationsObserversHearNothingUntilTheCurrentSettingsAreReady) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, true);
    Listener listener;
    manager.RegisterObserver(listener, SETTINGS_ANY, FeatureIdWithContext(FeatureId(FEATURE_ANY)), 1);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    // One bundle, after the current settings were filled: the capability and default writes of
    // the integration step come with it rather than one by one.
    EXPECT_EQ(listener.deliveries, 1);
    EXPECT_GT(listener.changes, 0);
    // Unregistered with the same arguments it was registered with.
    manager.UnregisterObserver(listener, SETTINGS_ANY, FeatureIdWithContext(FeatureId(FEATURE_ANY)), 1);
}

// Even with no data sources, population ends with these two events in this order, and constraint
// restrictions are left off afterwards.
TEST_F(DataModelManagerTest, PopulationEndsWithTheTwoEvents) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    Listener listener;
    manager.RegisterObserver(listener, EventId(EVENT_ANY), 1);
    std::vector<DataSource*> sources;
    manager.PopulateFromSourceData(sources);
    EXPECT_EQ(listener.events, (std::vector<int>{EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED,
                                                 EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT}));
    EXPECT_FALSE(manager.AreFeatureRestrictionsActiveForConstraints());
    manager.UnregisterObserver(listener, EventId(EVENT_ANY), 1);
}

// The user changes copies and sides, and the observer is registered only afterwards, so it counts
// just the reset. EVENT_DRIVER_DEFAULT_ALL restores the sample defaults, copies 1 and one-sided,
// in a single delivery.
TEST_F(DataModelManagerTest, DriverDefaultAllRestoresTheDefaultsInOneMassSet) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    manager.GetIntegerFeature(kCopies).SetValue(12);
    manager.GetOptionFeature(kSides).SetValue(ValueId(FeatureId(CKString("sides")), CKString("two-sided-long-edge")));

    Listener listener;
    manager.RegisterObserver(listener, SETTINGS_CURRENT, FeatureIdWithContext(FeatureId(FEATURE_ANY)), 1);
    manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
    EXPECT_EQ(listener.deliveries, 1);
    std::int32_t copies = 0;
    manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies);
    EXPECT_EQ(copies, 1);
    ValueId sides;
    manager.GetCurrentSettingsRef().GetOptionValue(kSides, sides);
    EXPECT_EQ(sides.GetValueName(), CKString("one-sided"));
    manager.UnregisterObserver(listener, SETTINGS_CURRENT, FeatureIdWithContext(FeatureId(FEATURE_ANY)), 1);
}

// Right after RecordTransactions nothing is undoable. A write through the feature reference
// becomes one undoable step, and undoing it brings back the sample default of 1.
TEST_F(DataModelManagerTest, UndoThroughTheFeatureServices) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    manager.RecordTransactions();
    EXPECT_FALSE(manager.CanUndo());
    manager.GetIntegerFeature(kCopies).SetValue(7);
    EXPECT_TRUE(manager.CanUndo());
    manager.UndoLastTransaction();
    std::int32_t copies = 0;
    manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies);
    EXPECT_EQ(copies, 1);
}

// A write through the feature reference stores 20000 unchanged. Only the validation run replaces
// it, here with 9999 taken from the capabilities.
TEST_F(DataModelManagerTest, ValidationBringsCurrentSettingsIntoTheCapabilities) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    manager.GetIntegerFeature(kCopies).SetValue(20000);  // accepted as written
    std::int32_t copies = 0;
    manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies);
    EXPECT_EQ(copies, 20000);
    manager.ExecuteCapabilitiesValidationOnCurrentSettings(SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED);
    manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies);
    EXPECT_EQ(copies, 9999);
}

// Supported contexts follow the capabilities, and all contexts follow what was written into
// settings. For sides there is one top-level context of each kind. Writing the same width feature
// under a second parent adds a second context.
TEST_F(DataModelManagerTest, ContextTrackerLearnsSupportedAndCurrentContexts) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);

    // Reused across calls. The sizes 1, 1, 1 and then 2 show that each call replaces the contents
    // instead of appending to them.
    std::vector<FeatureIdWithContext> contexts;
    manager.GetAllSupportedContextsForFeature(kSides.GetFeatureId(), contexts);
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(contexts[0].IsEqual(kSides));
    manager.GetAllContextsForFeature(kSides.GetFeatureId(), contexts);
    ASSERT_EQ(contexts.size(), 1u);  // the defaults put it into the current settings at the top

    const FeatureIdWithContext width{FeatureId(CKString("media-col")), FeatureId(CKString("media-size")),
                                     FeatureId(CKString("x-dimension"))};
    // The media handler wrote the default size's width there; a nested write is learnt too.
    manager.GetAllContextsForFeature(width.GetFeatureId(), contexts);
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(contexts[0].IsEqual(width));
    FeatureIdWithContext applicationWidth{FeatureId(CKString("vndr-application-col"))};
    // Places the whole width path under vndr-application-col, giving a different path that ends in
    // the same feature.
    applicationWidth.PushFeature(width);
    manager.GetIntegerFeature(applicationWidth).SetValue(210000);
    manager.GetAllContextsForFeature(width.GetFeatureId(), contexts);
    ASSERT_EQ(contexts.size(), 2u);
}

TEST_F(DataModelManagerTest, ContextAnswersFollowTheCurrentSettingsAndTheSupportedFeatures) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);

    const FeatureId forms(206);  // a list of collections
    const FeatureId media(162);
    // Builds the path forms, then list item n, then media.
    const auto inItem = [&](std::uint32_t item) {
        FeatureIdWithContext path{forms};
        path.PushListOfValuesItemId(ListOfValuesItemId(item));
        path.PushFeature(media);
        return path;
    };
    // Keeps only contexts under forms, so contexts of media elsewhere do not enter the comparison.
    // Display strings give readable output on failure.
    const auto formsContexts = [&] {
        std::vector<FeatureIdWithContext> contexts;
        manager.GetAllContextsForFeature(media, contexts);
        std::vector<std::string> texts;
        for (const auto& context : contexts) {
            if (context.StartsWith(FeatureIdWithContext{forms})) texts.push_back(context.GetDumpDisplayString().str());
        }
        return texts;
    };
    Settings& current = manager.GetCurrentSettingsRef();
    current.SetOptionValue(inItem(0), ValueId(VALUE_ANY));
    current.SetOptionValue(inItem(1), ValueId(VALUE_ANY));
    // These tests call NotifyObservers after each direct write to the current settings and before
    // asking the tracker.
    manager.NotifyObservers();
    EXPECT_EQ(formsContexts(), (std::vector<std::string>{inItem(0).GetDumpDisplayString().str(),
                                                         inItem(1).GetDumpDisplayString().str()}));

    // Deleting the first item leaves one item, now at position 0.
    ASSERT_TRUE(current.DeleteListItem(FeatureIdWithContext{forms}.PushListOfValuesItemId(ListOfValuesItemId(0))));
    manager.NotifyObservers();
    EXPECT_EQ(formsContexts(), std::vector<std::string>{inItem(0).GetDumpDisplayString().str()});
    // Removing the whole list setting leaves no context under forms.
    ASSERT_TRUE(current.RemoveSetting(FeatureIdWithContext{forms}));
    manager.NotifyObservers();
    EXPECT_TRUE(formsContexts().empty());

    // A feature stated unsupported has no supported context, from either side.
    std::vector<FeatureIdWithContext> contexts;
    // Both the tracker and the capabilities answer empty while sides is unsupported, and one
    // context again once support is restored.
    manager.GetCapabilitiesRef().SetIsSupported(kSides, false);
    manager.NotifyObservers();
    manager.GetAllSupportedContextsForFeature(kSides.GetFeatureId(), contexts);
    EXPECT_TRUE(contexts.empty());
    manager.GetCapabilitiesRef().GetSupportedContexts(kSides.GetFeatureId(), contexts);
    EXPECT_TRUE(contexts.empty());
    manager.GetCapabilitiesRef().SetIsSupported(kSides, true);
    manager.NotifyObservers();
    manager.GetAllSupportedContextsForFeature(kSides.GetFeatureId(), contexts);
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(contexts[0].IsEqual(kSides));
    manager.GetCapabilitiesRef().GetSupportedContexts(kSides.GetFeatureId(), contexts);
    ASSERT_EQ(contexts.size(), 1u);
}

// The advanced interface gives feature access to each default kind. Writing 9 to the supplemental
// store stays there: the standard store and the current settings keep 4.
TEST_F(DataModelManagerTest, DefaultSettingsFeaturesReachTheStoreOfTheirKind) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    std::vector<std::string> log;
    ProbeSource source(log, "probe");
    source.writeCopiesDefault = true;
    std::vector<DataSource*> sources{&source};
    manager.PopulateFromSourceData(sources);

    IDefaultSettings& defaults = manager.GetAdvancedDefaultSettingsInterface();
    std::int32_t copies = 0;
    EXPECT_TRUE(defaults.GetDefaultSettingsFeatures(DEFAULT_SETTINGS_STANDARD)
                    .GetIntegerFeature(kCopies.GetFeatureId())
                    .GetValue(copies));
    EXPECT_EQ(copies, 4);
    defaults.GetDefaultSettingsFeatures(DEFAULT_SETTINGS_SUPPLEMENTAL)
        .GetIntegerFeature(kCopies.GetFeatureId())
        .SetValue(9);
    EXPECT_EQ(
        manager.GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL).GetIntegerValue(kCopies, copies),
        Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 9);
    manager.GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_STANDARD).GetIntegerValue(kCopies, copies);
    EXPECT_EQ(copies, 4);
    manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies);
    EXPECT_EQ(copies, 4);
}

// Registering without a debugger is accepted and has no effect. Once one is set, it hears changes
// only for the registered setting and feature, and only while registered.
TEST_F(DataModelManagerTest, AFeatureChangeDebuggerHearsOnlyWhatItIsRegisteredFor) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);

    // Without a debugger, registering does nothing.
    manager.RegisterFeatureChangeDebugger(SettingsInstanceId(SETTINGS_CURRENT), kCopies);
    manager.UnregisterFeatureChangeDebugger(SettingsInstanceId(SETTINGS_CURRENT), kCopies);

    // The reference is taken before ownership moves to the manager. The manager now owns the
    // listener, so debugger may be used only while manager lives.
    auto owned = std::make_unique<Listener>();
    Listener& debugger = *owned;
    manager.SetFeatureChangeDebugger(std::move(owned));
    manager.RegisterFeatureChangeDebugger(SettingsInstanceId(SETTINGS_CURRENT), kCopies);
    manager.GetIntegerFeature(kCopies).SetValue(3);
    // Counted after the copies write; the sides write and the copies write made after
    // unregistering must leave it unchanged.
    const int heard = debugger.changes;
    EXPECT_GT(heard, 0);
    manager.GetOptionFeature(kSides).SetValue(ValueId(FeatureId(CKString("sides")), CKString("two-sided-long-edge")));
    EXPECT_EQ(debugger.changes, heard);
    manager.UnregisterFeatureChangeDebugger(SettingsInstanceId(SETTINGS_CURRENT), kCopies);
    manager.GetIntegerFeature(kCopies).SetValue(4);
    EXPECT_EQ(debugger.changes, heard);

    // Left registered: the manager lets go of its registration when it goes.
    manager.RegisterFeatureChangeDebugger(SettingsInstanceId(SETTINGS_CURRENT), kCopies);
}

// Each dump is called through a const reference, so each must be a const member. Afterwards copies
// still reads back as the sample default of 1.
TEST_F(DataModelManagerTest, DiagnosticDumpsChangeNothing) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    const DataModelManager& model = manager;
    model.Dump();
    model.DumpCapabilitiesManager();
    model.DumpCbrServices();
    model.DumpCurrentSettings();
    model.DumpDefaultSettings();
    model.DumpEventsObserverManager();
    model.DumpFeatureContextTracker();
    model.DumpFeaturesObserverManager();
    model.DumpNamedPaperServices();
    model.DumpPrintWith();
    model.DumpRequiredFeatureHandler();
    model.DumpSpecialPagesServices();
    model.DumpTransactionManager();
    std::int32_t copies = 0;
    EXPECT_EQ(manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 1);
}

// The defaults reset undoes two earlier changes. One UndoLastTransaction brings both back, copies
// 5 and long-edge sides, so the reset was recorded as a single step.
TEST_F(DataModelManagerTest, RestoringDefaultsIsOneUndoableStep) {
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    manager.RecordTransactions();
    const ValueId longEdge(FeatureId(CKString("sides")), CKString("two-sided-long-edge"));
    manager.GetIntegerFeature(kCopies).SetValue(5);
    manager.GetOptionFeature(kSides).SetValue(longEdge);
    manager.ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL)));
    EXPECT_TRUE(manager.CanUndo());
    manager.UndoLastTransaction();
    std::int32_t copies = 0;
    ValueId sides;
    manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies);
    manager.GetCurrentSettingsRef().GetOptionValue(kSides, sides);
    EXPECT_EQ(copies, 5);
    EXPECT_EQ(sides, longEdge);
}
