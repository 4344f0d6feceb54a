/*
 * Provides the shared fixtures for the feature-reference tests: fixed feature and value ids from
 * the built-in vocabulary, helpers that register run-time features or build context paths, an
 * observer that records feature changes, and a concrete DataModelFeatureServices built from real
 * managers. The model's constructor wires the capabilities, transaction manager, context tracker,
 * default settings and current settings in dependency order, and the getter overrides hand the
 * services references to those objects. Several overrides count calls or record validations before
 * they delegate. This lets a test check how many transactions, notifications, clear requests and
 * validations a single operation causes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/capabilities/SettingsValidator.h"
#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"
#include "pdcore/datamodel/datamodeldll/featurecontexttracker/FeatureContextTracker.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilters.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore::test {

// Features of the built-in vocabulary the tests use.
namespace features {
constexpr int kCopies = 43;             // integer, transacted
constexpr int kSides = 46;              // option
constexpr int kJobName = 78;            // text
constexpr int kPrinterResolution = 94;  // resolution
constexpr int kBookletGutter = 312;     // dimension
constexpr int kSimpleFold = 316;        // boolean
constexpr int kPageRanges = 60;         // list of ranges of integers
constexpr int kFinishings = 144;        // list of options
constexpr int kPagesPerSubset = 148;    // list of integers
constexpr int kPageOverrides = 199;     // list of collections with a "-context" feature
constexpr int kPageOverridesContext = 499;
constexpr int kFormsCol = 206;  // list of collections
constexpr int kMedia = 162;     // option
constexpr int kMediaCol = 210;  // collection
}  // namespace features

namespace values {
constexpr int kOneSided = 5420;  // sides
constexpr int kTwoSidedLongEdge = 5421;
constexpr int kTwoSidedShortEdge = 5422;
constexpr int kFinishingFirst = 6250;  // finishings: 6250 and the following ones
}  // namespace values

// A feature made at run time with the properties of copies and the given syntax (the built-in
// vocabulary has no plain page-size or range-of-dimension feature).
inline FeatureId RunTimeFeature(const char* name, AttributeValueEnum syntax) {
    // Starts from the properties of copies, so the new feature inherits every property except its
    // syntax. Unlike RunTimeList, no existence check is made here before CreateNewFeature is
    // called.
    FeatureProperties properties = FeatureId(features::kCopies).GetEntry().GetProperties();
    properties.syntax = syntax;
    return FeatureId::CreateNewFeature(CKString(name), properties, FeatureIdList());
}

// A list-of-values feature made at run time whose items have the given syntax.
inline FeatureId RunTimeList(const char* name, AttributeValueEnum itemSyntax) {
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    // Looks the name up first because the dictionary instance is shared by every test in the
    // process. A second call with the same name returns the feature already registered instead of
    // adding another entry.
    if (dictionary.Exists(CKString(name))) return FeatureId(CKString(name));
    FeatureProperties properties = FeatureId(features::kCopies).GetEntry().GetProperties();
    properties.syntax = itemSyntax;
    // The entry is registered by hand with a one-step path whose syntax is list of values, so the
    // feature itself is the list, while properties.syntax describes each item, whose element is
    // named "value".
    const DataModelIds::tagFeatureEnum feature = FeatureId::GenerateFeatureEnum(false);
    dictionary.AddNewEntry(std::make_unique<FeatureDictionaryEntry>(
        std::vector<PathComponent>{{feature, CKString(name), AVTE_LISTOFVALUES, AttributeId::AIDE_FEATURE}},
        CKString("value"), properties, FeatureIdList()));
    return FeatureId(feature);
}

// Pushes each id in order, outermost first. For example, Path({kMediaCol, kMedia}) pushes 210 and
// then 162, which addresses media inside media-col. An empty list yields an empty path.
inline FeatureIdWithContext Path(std::initializer_list<int> features) {
    FeatureIdWithContext path;
    for (const int feature : features) path.PushFeature(FeatureId(feature));
    return path;
}

// Keeps every feature change it receives as "<change> <path>", and how many deliveries
// brought them.
class ChangeRecorder : public IObserver {
public:
    // Counts one delivery per call, even when the notification is a bundle, so a test can tell one
    // batched write from several separate ones. Each member of a bundle is recorded on its own.
    void ProcessNotification(const INotification& notification, unsigned int) override {
        ++deliveries;
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& inner : *bundle) Record(inner);
        } else {
            Record(notification);
        }
    }
    void Clear() {
        deliveries = 0;
        changes.clear();
    }
    bool Saw(DataModelIds::FeatureChangeEnum change, const SettingIdWithContext& path) const {
        for (const auto& [kind, setting] : changes) {
            if (kind == change && setting.IsEqual(path)) return true;
        }
        return false;
    }

    // Public so that tests can read and compare these directly; Clear resets both.
    int deliveries = 0;
    std::vector<std::pair<DataModelIds::FeatureChangeEnum, SettingIdWithContext>> changes;

private:
    // Keeps only feature-change notifications and drops any other kind without counting it, so
    // deliveries can exceed the number of recorded changes.
    void Record(const INotification& notification) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(notification);
        if (change == nullptr) return;
        changes.emplace_back(change->GetFeatureChangeId().GetEnum(), change->GetSettingIdWithContext());
    }
};

// A data model as the manager builds it, for the feature services alone: real observer
// managers, capabilities (with the feature policies), default settings, current settings
// (hung under the transaction manager's root transactor) and context tracker. Counts what the
// services ask of it.
class FeatureServicesTestModel : public DataModelFeatureServices {
public:
    // Order matters here. The transaction manager takes the capabilities' feature policies, and
    // the current settings take the observer manager, the policies and this object as filter
    // creator and default provider, so the settings are built last.
    FeatureServicesTestModel() {
        m_capabilities =
            std::make_unique<CapabilitiesManager>(DataModelIds::DM_MODE_DOC_AND_DEVICE, false, &m_featureChanges, this);
        m_transactions =
            std::make_unique<TransactionManager>(m_featureChanges, m_events, m_capabilities->GetFeaturePolicies(), 1);
        m_tracker = std::make_unique<FeatureContextTracker>(m_featureChanges);
        m_defaults = std::make_unique<DefaultSettings>(*this);
        SettingsConstructionRecord record;
        record.instance = DataModelIds::SETTINGS_CURRENT;
        record.observerManager = &m_featureChanges;
        record.filterCreator = this;
        record.defaultValuesProvider = this;
        record.featurePolicies = &m_capabilities->GetFeaturePolicies();
        record.contexts = DataModelIds::IOECONTEXT_EXCLUSIVE;
        record.defaultKind = DEFAULT_SETTINGS_ACTIVE;
        // The settings' root is attached to the root transactor only after construction. Writes to
        // the current settings made from then on go through the transaction manager, and the undo
        // tests depend on that.
        m_current = std::make_unique<Settings>(record);
        m_current->GetRootAttribute().ProcessParentTransactorChange(m_transactions->GetRootTransactor().get());
    }

    Settings& GetCurrentSettingsRef() override { return *m_current; }
    DefaultSettings& GetDefaultSettingsRef() override { return *m_defaults; }
    CapabilitiesManager& GetCapabilitiesRef() override { return *m_capabilities; }
    const FeaturePolicies& GetFeaturePoliciesRef() override { return m_capabilities->GetFeaturePolicies(); }
    FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() override { return m_featureChanges; }
    EventObserverManager& GetEventObserverManagerRef() override { return m_events; }
    TransactionManager& GetTransactionManagerRef() override { return *m_transactions; }
    FeatureContextTracker& GetFeatureContextTrackerRef() override { return *m_tracker; }
    CKString GetDataFilesRootPath() const override { return CKString("/data"); }
    // Only counts the request and does nothing else, so a test can assert how often the services
    // ask for it.
    void ClearPrevious() override { ++clearPreviousCalls; }

    std::unique_ptr<AttributeFilter> CreateAttributeFilter(
        DataModelIds::FeaturesParticipatingInFormatEnum format, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum features) const override {
        // Builds filters from the capabilities' feature policies, the same policies that the
        // transaction manager and the current settings were given.
        return CreatePolicyAttributeFilter(m_capabilities->GetFeaturePolicies(), format, contexts, features);
    }

    void ExecuteCapabilitiesValidationOnSettings(Settings& settings, SettingsValidator::SettingsValidatorModeEnum mode,
                                                 SettingsValidator::EnforceRequiredFeaturesEnum enforce) override {
        // Records each request in call order before running a real validator, so a test can check
        // which settings and mode were asked for as well as the validator's effect on the
        // settings.
        validations.push_back({&settings, mode, enforce});
        // The filter keeps only the features that take part in settings validation, and includes
        // contexts as well.
        const auto filter = CreateAttributeFilter(DataModelIds::FPE_SETTINGS_VALIDATION_FEATURES,
                                                  DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE);
        SettingsValidator(settings, *filter, *m_capabilities).Validate(mode, enforce);
    }

    // Counted, then done as the services do it.
    std::unique_ptr<TransactionRef> GetOpenTransactionRef() override {
        ++openedTransactions;
        return DataModelFeatureServices::GetOpenTransactionRef();
    }
    void NotifyObservers() override {
        ++notifyCalls;
        DataModelFeatureServices::NotifyObservers();
    }

    // The standard default settings, where tests store defaults for the restore and set-to-default
    // operations to read back.
    Settings& Standard() { return m_defaults->GetSettings(DEFAULT_SETTINGS_STANDARD); }
    // Observes every change of every setting of the current settings.
    void ObserveCurrentSettings(ChangeRecorder& recorder) {
        RegisterObserver(recorder, DataModelIds::SETTINGS_CURRENT, FeatureIdWithContext(FeatureId(1)), 1);
    }

    // One record per validation request. The settings pointer refers to an object owned by the
    // caller, which may no longer exist when a test reads the record later.
    struct Validation {
        Settings* settings;
        SettingsValidator::SettingsValidatorModeEnum mode;
        SettingsValidator::EnforceRequiredFeaturesEnum enforce;
    };
    std::vector<Validation> validations;
    int clearPreviousCalls = 0;
    int openedTransactions = 0;
    int notifyCalls = 0;

private:
    // The observer managers are declared first, so they are destroyed last, after the settings and
    // managers that were given references to them. The unique_ptr members start out null and are
    // filled in by the constructor body in its own order.
    FeatureChangeObserverManager m_featureChanges{CKString("FeatureRefsTestFeatureChanges")};
    EventObserverManager m_events{CKString("FeatureRefsTestEvents")};
    std::unique_ptr<TransactionManager> m_transactions;
    std::unique_ptr<FeatureContextTracker> m_tracker;
    std::unique_ptr<CapabilitiesManager> m_capabilities;
    std::unique_ptr<DefaultSettings> m_defaults;
    std::unique_ptr<Settings> m_current;
};

}  // namespace pdcore::test
