/*
 * Serves as the front for feature access, passing each request to the owner's managers: event and
 * feature-change observers, capabilities, the context tracker, default settings and transactions.
 * Feature references are built from one FeatureRefComponents that is made on first use and reused,
 * so every reference sees the same settings, policies, capabilities and defaults. Bulk writes such
 * as SetToDefaultValues run inside a transaction and a mass set, so observers are told once at the
 * end. BeginMassSet and EndMassSet must be paired, because only EndMassSet turns notification back
 * on.
 */
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"

#include <set>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/featurecontexttracker/FeatureContextTracker.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefFactory.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DefaultValueSetterForFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

std::shared_ptr<const SettingIdWithContext> SharedCopy(const SettingIdWithContext& setting) {
    // The shared pointer takes ownership of the clone, so the observer manager keeps its own copy
    // after the caller's setting is gone.
    return std::shared_ptr<const SettingIdWithContext>(setting.Clone());
}

}  // namespace

DataModelFeatureServices::DataModelFeatureServices() = default;

DataModelFeatureServices::~DataModelFeatureServices() = default;

// Observers.

void DataModelFeatureServices::RegisterObserver(IObserver& observer, const EventId& event, unsigned int priority) {
    GetEventObserverManagerRef().RegisterObserver(observer, event, priority);
}

void DataModelFeatureServices::RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                const SettingIdWithContext& setting, const FeatureChangeId& change,
                                                unsigned int priority) {
    // The manager receives a shared copy of the setting rather than the caller's reference.
    GetFeatureChangeObserverManagerRef().RegisterObserver(observer, instance, SharedCopy(setting), change, priority);
}

void DataModelFeatureServices::RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                const SettingIdWithContext& setting, unsigned int priority) {
    // Omitting the change kind registers for FEAT_CHANGE_ANY; the matching unregister overload
    // below uses the same default.
    RegisterObserver(observer, instance, setting, FeatureChangeId(FEAT_CHANGE_ANY), priority);
}

void DataModelFeatureServices::UnregisterObserver(IObserver& observer, const EventId& event, unsigned int priority) {
    GetEventObserverManagerRef().UnregisterObserver(observer, event, priority);
}

void DataModelFeatureServices::UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                  const SettingIdWithContext& setting, const FeatureChangeId& change,
                                                  unsigned int priority) {
    GetFeatureChangeObserverManagerRef().UnregisterObserver(observer, instance, setting, change, priority);
}

void DataModelFeatureServices::UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                  const SettingIdWithContext& setting, unsigned int priority) {
    UnregisterObserver(observer, instance, setting, FeatureChangeId(FEAT_CHANGE_ANY), priority);
}

void DataModelFeatureServices::ProcessEvent(const EventNotification& notification) {
    GetEventObserverManagerRef().ProcessEventNotification(notification);
}

// Feature access.

const FeatureRefComponents& DataModelFeatureServices::GetFeatureRefComponents() {
    // The components are built once and capture the references returned at the first call, so
    // later calls hand out that same object.
    if (m_components == nullptr) {
        m_components = std::make_unique<FeatureRefComponents>(*this, GetCurrentSettingsRef(), GetFeaturePoliciesRef(),
                                                              GetCapabilitiesRef(), GetDefaultSettingsRef());
    }
    return *m_components;
}

bool DataModelFeatureServices::IsFeatureSupported(const FeatureIdWithContext& feature) {
    return GetCapabilitiesRef().IsFeatureSupported(feature);
}

ListOfFeaturesRef DataModelFeatureServices::GetFeatures(const FeatureId& feature) {
    return GetFeaturesFromSettings(feature, GetCurrentSettingsRef());
}

ListOfFeaturesRef DataModelFeatureServices::GetFeatures() {
    return GetFeatures(FeatureId(FEATURE_ROOT));
}

ListOfFeaturesRef DataModelFeatureServices::GetFeaturesFromSettings(Settings& settings) {
    return GetFeaturesFromSettings(FeatureId(FEATURE_ROOT), settings);
}

ListOfFeaturesRef DataModelFeatureServices::GetFeaturesFromSettings(const FeatureId& feature, Settings& settings) {
    // The root collection is the store's empty path; any other feature is a top-level path.
    const FeatureIdWithContext path =
        feature.GetFeatureEnum() == FEATURE_ROOT ? FeatureIdWithContext() : FeatureIdWithContext(feature);
    // WithSettings makes the list read the given settings instead of the current ones.
    return ListOfFeaturesRef(GetFeatureRefComponents().WithSettings(settings), path);
}

// The factory picks the reference type from the feature, so the caller receives the matching
// FeatureRef subclass.
std::unique_ptr<FeatureRef> DataModelFeatureServices::GetFeature(const FeatureIdWithContext& feature) {
    return FeatureRefFactory::CreateFeatureRef(GetFeatureRefComponents(), feature);
}

// Each generated getter first has CheckSyntax compare the feature with the syntax that getter
// expects, naming the getter for its report, and only then builds the typed reference.
#define PDCORE_TYPED_GETTER(RefClass, Getter, Syntax)                                          \
    RefClass DataModelFeatureServices::Getter(const FeatureIdWithContext& feature) {           \
        FeatureRefFactory::CheckSyntax(feature, Syntax, "DataModelFeatureServices::" #Getter); \
        return RefClass(GetFeatureRefComponents(), feature);                                   \
    }

PDCORE_TYPED_GETTER(ListOfFeaturesRef, GetListOfFeatures, AVTE_LISTOFATTRIBUTES)
PDCORE_TYPED_GETTER(ListOfValuesRef, GetListOfValues, AVTE_LISTOFVALUES)
PDCORE_TYPED_GETTER(BooleanFeatureRef, GetBooleanFeature, AVTE_BOOLEAN)
PDCORE_TYPED_GETTER(IntegerFeatureRef, GetIntegerFeature, AVTE_INTEGER)
PDCORE_TYPED_GETTER(DimensionFeatureRef, GetDimensionFeature, AVTE_DIMENSION)
PDCORE_TYPED_GETTER(OptionFeatureRef, GetOptionFeature, AVTE_OPTION)
PDCORE_TYPED_GETTER(RangeFeatureRef, GetRangeFeature, AVTE_RANGEOFINTEGER)
PDCORE_TYPED_GETTER(RangeOfDimensionFeatureRef, GetRangeOfDimensionFeature, AVTE_RANGEOFDIMENSION)
PDCORE_TYPED_GETTER(ResolutionFeatureRef, GetResolutionFeature, AVTE_RESOLUTION)
PDCORE_TYPED_GETTER(StringFeatureRef, GetStringFeature, AVTE_STRING)

#undef PDCORE_TYPED_GETTER

void DataModelFeatureServices::GetAllContextsForFeature(const FeatureId& feature,
                                                        std::vector<FeatureIdWithContext>& contexts) {
    GetFeatureContextTrackerRef().GetCurrentSettingsContexts(feature, contexts);
}

void DataModelFeatureServices::GetAllSupportedContextsForFeature(const FeatureId& feature,
                                                                 std::vector<FeatureIdWithContext>& contexts) {
    // What the tracker learnt while data sources stated capabilities, and what the capabilities
    // state now, kept where the capabilities support the feature today.
    std::vector<FeatureIdWithContext> learnt;
    GetFeatureContextTrackerRef().GetSupportedContexts(feature, learnt);
    std::vector<FeatureIdWithContext> stated;
    const CapabilitiesManager& capabilities = GetCapabilitiesRef();
    capabilities.GetStatedSupportedContexts(feature, stated);
    // The set drops duplicates between learnt and stated contexts and orders the candidates.
    std::set<FeatureIdWithContext> candidates(learnt.begin(), learnt.end());
    // Stated entries are full feature paths, so each is reduced to its context before it joins the
    // candidates.
    for (const auto& path : stated) candidates.insert(FeatureContextTracker::GetContextHelper(path));
    // Earlier contents of the output are discarded. Example: learnt {A} and stated paths at A and
    // B give candidates {A, B}; if only B is supported today, contexts ends up as [B].
    contexts.clear();
    for (const auto& context : candidates) {
        if (capabilities.IsFeatureSupported(FeatureContextTracker::GetFeaturePathAtContext(feature, context))) {
            contexts.push_back(context);
        }
    }
}

// Defaults.

FeatureIdWithContext DataModelFeatureServices::MakeAppropriateFeatureForDefaults(const FeatureIdWithContext& feature) {
    FeatureIdWithContext path;
    for (const auto& component : feature.GetComponents()) {
        // Only a concrete list-of-values component can be replaced by its context feature, and
        // doing so drops the component's items.
        if (!component.feature.IsWildcard() && component.feature.GetSyntax() == AVTE_LISTOFVALUES) {
            if (const auto context = component.feature.TryToGetCorrespondingContextFeature()) {
                path.PushFeature(*context);
                continue;
            }
        }
        // Every other component, including wildcards and lists without a corresponding context
        // feature, is copied with its items unchanged.
        path.PushSetting(component.feature, component.items);
    }
    return path;
}

std::unique_ptr<FeatureIdWithContext> DataModelFeatureServices::GetAppropriateFeatureForDefaults(
    const FeatureIdWithContext& feature) {
    return std::make_unique<FeatureIdWithContext>(MakeAppropriateFeatureForDefaults(feature));
}

std::unique_ptr<AttributeValue> DataModelFeatureServices::GetFeatureDefaultAttributeValue(
    const FeatureIdWithContext& path) const {
    // Building a reference needs the owner's (non-const) accessors; reading changes nothing.
    auto& self = const_cast<DataModelFeatureServices&>(*this);
    return self.GetFeature(path)->GetDefaultAttributeValue();
}

void DataModelFeatureServices::SetToDefaultValues(const SetOfSettingIds& settings,
                                                  FeaturesParticipatingInFormatEnum format,
                                                  IncludeOrExcludeContextsEnum contexts,
                                                  IncludeOrExcludeFeaturesEnum features) {
    PDCORE_EXECUTION_CONTEXT("DataModelFeatureServices::SetToDefaultValues");
    // End and Commit run only after the whole walk succeeds; an exception from the setter or from
    // ClearPrevious leaves both uncalled.
    ScopedTransaction transaction(GetOpenTransactionRef());
    ScopedMassSet massSet(*this);
    const std::unique_ptr<AttributeFilter> filter = CreateAttributeFilter(format, contexts, features);
    // The setter applies the filter built from the three enums to each setting that ForEach
    // visits.
    DefaultValueSetterForFeatureRef setter(*this, *filter);
    settings.ForEach(setter);
    ClearPrevious();
    {
        PDCORE_EXECUTION_CONTEXT("DataModelFeatureServices::SetToDefaultValues");
        // Ending the mass set first lets the held-back notifications go out before the transaction
        // is committed.
        massSet.End();
        transaction.Commit();
    }
}

void DataModelFeatureServices::AssignCurrentSettingsToThisSettings(Settings& target,
                                                                   FeaturesParticipatingInFormatEnum format,
                                                                   IncludeOrExcludeContextsEnum contexts,
                                                                   IncludeOrExcludeFeaturesEnum features) {
    // The target's display name is added to the execution context for this assignment.
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("Target Settings: %s", target.GetDisplayName().c_str()));
    const std::unique_ptr<AttributeFilter> filter = CreateAttributeFilter(format, contexts, features);
    // The filter stays owned here, and only a raw pointer is passed, valid for the duration of
    // this call.
    target.AssignThroughFilter(GetCurrentSettingsRef(), filter.get());
}

FeatureChangeObserverManager* DataModelFeatureServices::GetFeatureChangeObserverManagerPtr() {
    return &GetFeatureChangeObserverManagerRef();
}

// Validation.

void DataModelFeatureServices::ExecuteCapabilitiesValidationOnCurrentSettings(
    SettingsValidator::EnforceRequiredFeaturesEnum enforce) {
    PDCORE_EXECUTION_CONTEXT("DataModelFeatureServices::ExecuteCapabilitiesValidationOnCurrentSettings");
    // Current settings are corrected to match the capabilities, with enforce deciding how required
    // features are handled.
    ExecuteCapabilitiesValidationOnSettings(GetCurrentSettingsRef(), SettingsValidator::SVME_CORRECT_TO_CAPABILITIES,
                                            enforce);
}

void DataModelFeatureServices::ExecuteCapabilitiesValidationOnDefaults(
    SettingsValidator::EnforceRequiredFeaturesEnum enforce) {
    PDCORE_EXECUTION_CONTEXT("DataModelFeatureServices::ExecuteCapabilitiesValidationOnDefaults");
    // Only the active default settings are validated, in correction mode, like the current
    // settings.
    ExecuteCapabilitiesValidationOnSettings(GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE),
                                            SettingsValidator::SVME_CORRECT_TO_CAPABILITIES, enforce);
}

// Mass sets and notification.

void DataModelFeatureServices::BeginMassSet() {
    // Notifications are held back until EndMassSet, and an unpaired BeginMassSet leaves them off.
    GetFeatureChangeObserverManagerRef().DisableObserverNotification();
}

void DataModelFeatureServices::EndMassSet() {
    GetFeatureChangeObserverManagerRef().EnableObserverNotification();
    // Re-enabling alone does not deliver changes, so any that were held back are sent straight
    // away.
    NotifyObservers();
}

void DataModelFeatureServices::NotifyObservers() {
    GetFeatureChangeObserverManagerRef().NotifyObservers();
}

// Undo.

void DataModelFeatureServices::RecordTransactions() {
    GetTransactionManagerRef().RecordTransactions();
}

bool DataModelFeatureServices::CanUndo() const {
    // The transaction manager is made on first use by the owner's (non-const) accessor.
    return const_cast<DataModelFeatureServices&>(*this).GetTransactionManagerRef().CanUndo();
}

std::unique_ptr<TransactionRef> DataModelFeatureServices::GetOpenTransactionRef() {
    // The second argument is what separates this plain transaction from the group transaction
    // below, which passes true.
    return std::make_unique<TransactionRef>(GetTransactionManagerRef(), false);
}

std::unique_ptr<TransactionRef> DataModelFeatureServices::GetOpenGroupTransactionRef() {
    return std::make_unique<TransactionRef>(GetTransactionManagerRef(), true);
}

void DataModelFeatureServices::UndoLastTransaction() {
    GetTransactionManagerRef().UndoLastTransaction();
}

}  // namespace pdcore
