/*
 * Creates the data model's services on first request, builds the model from data sources, and
 * restores the driver defaults when the matching event arrives. PopulateFromSourceData drives the
 * build: it appends the manager's own sources, walks every source through register, integrate and
 * unregister steps, then assigns the active defaults to the current settings and lets the sources
 * adjust them. Each phase runs inside a ScopedMassSet. The transaction manager and the current
 * settings attach to each other in whichever order they are created. The constraint engine needs
 * the current settings, capabilities and policies, which its getter creates along the way.
 * Population and every write keep the calling thread's per-thread storage alive with the manager.
 */
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"

#include <algorithm>
#include <optional>

#include "pdcore/constraintengine/ConstraintEngine.h"
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/datamodel/datamodeldll/constraintenginehost/ConstraintEngineHost.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilters.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/datasource/DataSource.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

using DataSourceOperation = void (*)(DataSource&, DataModelManager&);

// Applies one operation to each source in vector order. Each call is wrapped in an execution
// context that names the source's class, the operation and its 1-based position: the second of
// five sources reads "2 of 5". The context always names PopulateFromSourceData as the function,
// whichever step called the walk.
void WalkDataSources(std::vector<DataSource*>& dataSources, const char* operationName, DataModelManager& manager,
                     DataSourceOperation operation) {
    // The count is read once, so the walk covers only the sources present when it starts.
    const long count = static_cast<long>(dataSources.size());
    for (long index = 0; index < count; ++index) {
        DataSource& source = *dataSources[static_cast<std::size_t>(index)];
        // The context is scoped to one iteration, so it covers exactly one operation call.
        ExecutionContextLifetime context(
            __FILE__, "DataModelManager::PopulateFromSourceData", __LINE__,
            SafeFormatString("calling %s::%s() - %ld of %ld", GetDataSourceClassName(source).c_str(), operationName,
                             index + 1, count));
        operation(source, manager);
    }
}

}  // namespace

// Only embedded members are built here, and the tracker uses the feature change observer manager
// declared before it. Every pointer-held service stays null until its getter runs.
DataModelManager::DataModelManager(DataModelModeEnum mode, CKString dataFilesRootPath,
                                   const ProductStringLoader& productStringLoader, bool readOnly,
                                   bool noConstraintsOrNotifications)
    : m_featureChangeObserverManager(CKString("DataModelFeatureChangeObserverManager")),
      m_eventObserverManager(CKString("DataModelEventObserverManager")),
      m_featureContextTracker(m_featureChangeObserverManager),
      m_mediaHandler(productStringLoader),
      m_mediaWeightHandler(productStringLoader),
      m_mode(mode),
      m_readOnly(readOnly),
      m_dataFilesRootPath(std::move(dataFilesRootPath)),
      m_productStringLoader(productStringLoader),
      m_noConstraintsOrNotifications(noConstraintsOrNotifications) {}

// Event registrations end first, so no event reaches a manager that is being torn down. The lazy
// services then go, in an order set by the pointers they hold to each other.
DataModelManager::~DataModelManager() {
    m_eventRegistrations.clear();
    m_specialPagesServices.reset();
    // The lazily created services go first, then the embedded members in reverse order.
    SetFeatureChangeDebugger(nullptr);
    m_featureContextTracker.SetCurrentSettings(nullptr);
    // The engine was built with a pointer to its host, so it goes first.
    m_constraintEngine.reset();
    m_constraintEngineHost.reset();
    m_cbrServices.reset();
    // The current settings outlive the engine host, which holds a pointer to them. They go before
    // the capabilities manager, whose feature policies they were built with.
    m_currentSettings.reset();
    m_defaultSettings.reset();
    m_capabilitiesManager.reset();
}

TransactionManager& DataModelManager::GetTransactionManagerRef() {
    // Every write passes here: what it stores may point into the writing thread's dictionaries.
    KeepCallingThreadStorage();
    // Creating it asks for the feature policies, which creates the capabilities manager if it does
    // not exist yet.
    if (!m_transactionManager) {
        m_transactionManager = std::make_unique<TransactionManager>(m_featureChangeObserverManager,
                                                                    m_eventObserverManager, GetFeaturePoliciesRef(), 1);
        // Every change of the current settings is recorded under the root transactor.
        if (m_currentSettings) {
            // If the current settings came first, their root attribute is attached here.
            // GetCurrentSettingsRef does the same in the other order, so whichever of the two is
            // created second makes the link.
            m_currentSettings->GetRootAttribute().ProcessParentTransactorChange(
                m_transactionManager->GetRootTransactor().get());
        }
    }
    return *m_transactionManager;
}

CapabilitiesManager& DataModelManager::GetCapabilitiesManager() {
    if (!m_capabilitiesManager) {
        // The capabilities manager owns the feature policies. Any call to GetFeaturePoliciesRef
        // therefore creates it on first use.
        m_capabilitiesManager =
            std::make_unique<CapabilitiesManager>(m_mode, m_readOnly, &m_featureChangeObserverManager, this);
        // The capabilities and the feature services answer alike where a feature is supported.
        m_capabilitiesManager->SetSupportedContextsProvider(
            [this](const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) {
                // The provider captures this. The destructor frees the capabilities manager before
                // the embedded members this call might use.
                GetAllSupportedContextsForFeature(feature, contexts);
            });
    }
    return *m_capabilitiesManager;
}

const FeaturePolicies& DataModelManager::GetFeaturePoliciesRef() {
    return GetCapabilitiesManager().GetFeaturePolicies();
}

DefaultSettings& DataModelManager::GetPrivateDefaultSettings() {
    // Built on the manager itself, on first request from any getter or from population.
    if (!m_defaultSettings) m_defaultSettings = std::make_unique<DefaultSettings>(*this);
    return *m_defaultSettings;
}

Settings& DataModelManager::GetCurrentSettingsRef() {
    if (!m_currentSettings) {
        SettingsConstructionRecord record;
        record.instance = SETTINGS_CURRENT;
        record.observerManager = &m_featureChangeObserverManager;
        record.filterCreator = this;
        record.defaultValuesProvider = this;
        // Asking for the policies here creates the capabilities manager if needed.
        record.featurePolicies = &GetFeaturePoliciesRef();
        record.flag6 = true;
        record.contexts = IOECONTEXT_EXCLUSIVE;
        record.flag8 = true;
        record.flag9 = false;
        record.defaultKind = DEFAULT_SETTINGS_ACTIVE;
        m_currentSettings = std::make_unique<Settings>(record);
        // The tracker follows the new store at once; the destructor detaches it before the store
        // is freed.
        m_featureContextTracker.SetCurrentSettings(m_currentSettings.get());
        if (m_transactionManager) {
            m_currentSettings->GetRootAttribute().ProcessParentTransactorChange(
                m_transactionManager->GetRootTransactor().get());
        }
    }
    return *m_currentSettings;
}

IConstraintsIntegratorMkII& DataModelManager::GetConstraintsIntegrator() {
    if (!m_constraintEngine) {
        // Building the engine first creates the current settings, and through them the
        // capabilities manager and policies.
        Settings& current = GetCurrentSettingsRef();
        m_constraintEngineHost = std::make_unique<ConstraintEngineHost>(
            &current, GetCapabilitiesManager(), GetFeaturePoliciesRef(), &m_productStringLoader);
        m_constraintEngine = std::make_unique<ConstraintEngine>(m_constraintEngineHost.get());
        // The host already received the settings in its constructor and is told of them again once
        // the engine exists.
        m_constraintEngineHost->SetCurrentSettings(&current);
    }
    return *m_constraintEngine;
}

void DataModelManager::ClearPrevious() {
    if (m_constraintEngine) m_constraintEngine->ClearPrevious();
}

bool DataModelManager::AreFeatureRestrictionsActiveForConstraints() const {
    return m_constraintEngine && m_constraintEngine->AreFeatureRestrictionsActiveForConstraints();
}

void DataModelManager::SetFeatureRestrictionsForConstraints(const std::vector<FeatureIdWithContext>& features) {
    if (m_constraintEngine) m_constraintEngine->SetFeatureRestrictionsForConstraints(features);
}

void DataModelManager::RemoveFeatureRestrictionsForConstraints() {
    if (m_constraintEngine) m_constraintEngine->RemoveFeatureRestrictionsForConstraints();
}

void DataModelManager::AddOptionConstrAlias(const FeatureIdWithContext& feature, const ValueId& value,
                                            const FeatureIdWithContext& aliasOf, const ValueId& aliasValue) {
    // Called only so that m_constraintEngine exists before the next line dereferences it.
    GetConstraintsIntegrator();
    m_constraintEngine->AddOptionConstrAlias(feature, value, aliasOf, aliasValue);
}

const StateInfoManager* DataModelManager::GetStateInfoManagerPtr() const {
    return m_constraintEngine ? m_constraintEngine->GetStateInfoManagerPtr() : nullptr;
}

void DataModelManager::InitializeConstraintEngine() {
    if (!m_constraintEngine || !m_constraintEngineHost) return;
    m_constraintEngineHost->Initialize(*m_constraintEngine, m_featureChangeObserverManager, m_eventObserverManager);
}

ListOfFeaturesRef DataModelManager::GetDefaultSettings() {
    // Reads m_currentDefaultKind. It is STANDARD until PopulateFromSourceData switches it to
    // ACTIVE after integration, so defaults written by sources during integration go to the
    // standard store.
    return GetFeaturesFromSettings(GetPrivateDefaultSettings().GetSettings(m_currentDefaultKind));
}

ListOfFeaturesRef DataModelManager::GetSupplementalDefaultSettings() {
    return GetFeaturesFromSettings(GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL));
}

std::unique_ptr<AttributeFilter> DataModelManager::CreateAttributeFilter(FeaturesParticipatingInFormatEnum format,
                                                                         IncludeOrExcludeContextsEnum contexts,
                                                                         IncludeOrExcludeFeaturesEnum features) const {
    auto& self = const_cast<DataModelManager&>(*this);  // the policies are created on first use
    return CreatePolicyAttributeFilter(self.GetFeaturePoliciesRef(), format, contexts, features);
}

// The pointers refer to members, so they are valid only while the manager lives.
std::vector<DataSource*> DataModelManager::GetOwnDataSources() {
    // The print-with, resolution and image overlay data sources are added here, in their order
    // around these, as their parts land.
    return {&m_featureContextTracker,  &m_mediaHandler,        &m_mediaWeightHandler,
            &m_specialPagesDataSource, &m_printJtmlDataSource, &m_cbrDataSource};
}

void DataModelManager::AllowDataSourcesToRegisterForIntegrateSourceDataChanges(std::vector<DataSource*>& sources) {
    // Each step passes a lambda without captures, which converts to the DataSourceOperation
    // function pointer that WalkDataSources takes.
    WalkDataSources(sources, "RegisterForIntegrateSourceDataChanges", *this,
                    [](DataSource& s, DataModelManager& m) { s.RegisterForIntegrateSourceDataChanges(m); });
}

void DataModelManager::IntegrateSourceDataFromDataSources(std::vector<DataSource*>& sources) {
    WalkDataSources(sources, "IntegrateSourceData", *this,
                    [](DataSource& s, DataModelManager& m) { s.IntegrateSourceData(m); });
}

void DataModelManager::AllowDataSourcesToUnregisterForIntegrateSourceDataChanges(std::vector<DataSource*>& sources) {
    WalkDataSources(sources, "UnregisterForIntegrateSourceDataChanges", *this,
                    [](DataSource& s, DataModelManager& m) { s.UnregisterForIntegrateSourceDataChanges(m); });
}

void DataModelManager::AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& sources) {
    WalkDataSources(sources, "RegisterForCurrentSettingsChanges", *this,
                    [](DataSource& s, DataModelManager& m) { s.RegisterForCurrentSettingsChanges(m); });
}

void DataModelManager::UpdateCurrentSettingsByDataSources(std::vector<DataSource*>& sources) {
    WalkDataSources(sources, "UpdateCurrentSettings", *this,
                    [](DataSource& s, DataModelManager& m) { s.UpdateCurrentSettings(m); });
}

void DataModelManager::AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& sources) {
    WalkDataSources(sources, "UnregisterForCurrentSettingsChanges", *this,
                    [](DataSource& s, DataModelManager& m) { s.UnregisterForCurrentSettingsChanges(m); });
}

void DataModelManager::PopulateFromSourceData(std::vector<DataSource*>& dataSources) {
    PDCORE_EXECUTION_CONTEXT(SafeFormatString("Init DataModel for: %s %s %s", GetDebugDisplayString(m_mode),
                                              m_readOnly ? "<read-only>" : "<read/write>",
                                              m_noConstraintsOrNotifications ? "<NO constraints/notifications>" : ""));
    // Population may run on a thread other than the constructor's, so that thread's dictionaries
    // are kept too.
    KeepCallingThreadStorage();
    // 2. Without constraints and notifications nobody hears anything until step 12.
    std::optional<ScopedMassSet> silent;
    // The optional stays empty when constraints and notifications are on, so the silent End call
    // after the settings bundle does nothing then.
    if (m_noConstraintsOrNotifications) silent.emplace(*this);

    // 3. The manager's own data sources follow the caller's.
    for (DataSource* own : GetOwnDataSources()) dataSources.push_back(own);

    // 4. and 5. Integration inside one mass set; defaults written now are the standard ones.
    {
        PDCORE_EXECUTION_CONTEXT("integrating source data");
        // Sources register before the mass set opens. They unregister only after it has ended and
        // the defaults and capabilities have been completed.
        AllowDataSourcesToRegisterForIntegrateSourceDataChanges(dataSources);
        ScopedMassSet massSet(*this);
        IntegrateSourceDataFromDataSources(dataSources);
        // The mass set is ended explicitly, before SourceDataComplete and IntegrationComplete run.
        massSet.End();
        GetPrivateDefaultSettings().SourceDataComplete();
        // From here on, GetDefaultSettings reads the active store instead of the standard one.
        m_currentDefaultKind = DEFAULT_SETTINGS_ACTIVE;
        GetCapabilitiesManager().IntegrationComplete();
    }
    // 6. and 7.
    AllowDataSourcesToUnregisterForIntegrateSourceDataChanges(dataSources);
    // Called only to create the special pages services before sources register for current
    // settings changes.
    GetSpecialPagesServices();

    // 8. The required-feature handler joins here as its part lands.
    AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges(dataSources);
    // With constraints off, the engine host is not attached to the observer managers here.
    if (!m_noConstraintsOrNotifications) InitializeConstraintEngine();

    // 9. to 12. The current settings start from the active defaults; data sources then adjust
    // them, and everything is delivered as one bundle.
    {
        PDCORE_EXECUTION_CONTEXT("initialising the current settings");
        // The root of the current settings is queued as created before the bundle opens.
        m_featureChangeObserverManager.AddNotification(SETTINGS_CURRENT, FeatureIdWithContext(FeatureId(FEATURE_ROOT)),
                                                       FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
        ScopedMassSet bundle(*this);
        // Assigning the active defaults creates the current settings if needed; the sources'
        // adjustments follow inside the same bundle.
        GetCurrentSettingsRef() = GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_ACTIVE);
        UpdateCurrentSettingsByDataSources(dataSources);
        bundle.End();
        // The silent mass set from step 2 ends only after the bundle has ended.
        if (silent) silent->End();
    }

    // 13. to 15.
    ExecuteCapabilitiesValidationOnSettings(GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_ACTIVE),
                                            SettingsValidator::SVME_CORRECT_TO_CAPABILITIES,
                                            SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED);
    // Before this, the active defaults were corrected to the capabilities with required features
    // enforced. The supplemental store only loses unsupported entries and does not enforce
    // required features. The current settings are then treated like the active defaults.
    ExecuteCapabilitiesValidationOnSettings(GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL),
                                            SettingsValidator::SVME_REMOVE_UNSUPPORTED,
                                            SettingsValidator::ERFE_REQUIRED_FEATURES_NOT_ENFORCED);
    ExecuteCapabilitiesValidationOnSettings(GetCurrentSettingsRef(), SettingsValidator::SVME_CORRECT_TO_CAPABILITIES,
                                            SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED);

    // 16. to 19.
    ProcessEvent(EventNotification(EventId(EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED)));
    AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges(dataSources);
    // The guard keeps a second call from registering the two event observers twice.
    if (m_eventRegistrations.empty()) {
        m_eventRegistrations.push_back(m_eventObserverManager.RegisterScopedObserver(
            *this, EventId(EVENT_DRIVER_DEFAULT_ALL), kDriverDefaultAllObserverId));
        m_eventRegistrations.push_back(m_eventObserverManager.RegisterScopedObserver(
            *this, EventId(EVENT_DRIVER_UI_MAIN_OK), kDriverUiMainOkObserverId));
    }
    // Sent after the sources have unregistered and the manager's own observers are in place.
    ProcessEvent(EventNotification(EventId(EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT)));
}

void DataModelManager::ExecuteCapabilitiesValidationOnSettings(Settings& settings,
                                                               SettingsValidator::SettingsValidatorModeEnum mode,
                                                               SettingsValidator::EnforceRequiredFeaturesEnum enforce) {
    // Returns before a mass set opens, so no store is touched when constraints are off.
    if (m_noConstraintsOrNotifications) return;
    ScopedMassSet massSet(*this);
    // A new filter is built on every call, for the settings-validation features with contexts and
    // features included.
    const auto filter = CreateAttributeFilter(FPE_SETTINGS_VALIDATION_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    SettingsValidator validator(settings, *filter, GetCapabilitiesManager());
    validator.Validate(mode, enforce);
    PDCORE_EXECUTION_CONTEXT("DataModelManager::ExecuteCapabilitiesValidationOnSettings");
    massSet.End();
}

void DataModelManager::RestoreDriverDefaults() {
    // Restoring the defaults is one undoable step of its own, not a part of the write before it.
    ScopedTransaction transaction(GetOpenTransactionRef());
    std::optional<ScopedMassSet> massSet;
    {
        PDCORE_EXECUTION_CONTEXT("EVENT_DRIVER_DEFAULT_ALL: begin");
        // The engine's previous state is cleared before the mass set opens, and again after
        // validation, before it ends.
        ClearPrevious();
        // Held in an optional so the mass set outlives the inner scope, which only bounds the
        // execution context.
        massSet.emplace(*this);
    }
    {
        PDCORE_EXECUTION_CONTEXT("EVENT_DRIVER_DEFAULT_ALL: copy the driver defaults");
        // Only features selected by the driver-defaults filter, with contexts excluded, are
        // assigned from the active defaults to the current settings.
        const auto filter = CreateAttributeFilter(FPE_DRIVER_DEFAULTS_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);
        GetCurrentSettingsRef().AssignThroughFilter(GetPrivateDefaultSettings().GetSettings(DEFAULT_SETTINGS_ACTIVE),
                                                    filter.get());
    }
    ExecuteCapabilitiesValidationOnCurrentSettings(SettingsValidator::ERFE_REQUIRED_FEATURES_ENFORCED);
    ClearPrevious();
    PDCORE_EXECUTION_CONTEXT("EVENT_DRIVER_DEFAULT_ALL: end");
    // The mass set ends before the transaction commits.
    massSet->End();
    transaction.Commit();
}

void DataModelManager::SetFeatureChangeDebugger(std::unique_ptr<IObserver> debugger) {
    // The old observer's registrations are undone before it is replaced. The record list is
    // cleared even when no observer was installed.
    if (m_featureChangeDebugger) {
        for (const auto& [instance, setting] : m_debuggerRegistrations) {
            UnregisterObserver(*m_featureChangeDebugger, instance, *setting, kFeatureChangeDebuggerPriority);
        }
    }
    m_debuggerRegistrations.clear();
    m_featureChangeDebugger = std::move(debugger);
}

void DataModelManager::RegisterFeatureChangeDebugger(const SettingsInstanceId& instance,
                                                     const SettingIdWithContext& setting) {
    if (!m_featureChangeDebugger) return;
    RegisterObserver(*m_featureChangeDebugger, instance, setting, kFeatureChangeDebuggerPriority);
    // A clone is stored so the record does not depend on the caller's object. Later matching
    // compares the instance enum and uses IsEqual.
    m_debuggerRegistrations.emplace_back(instance, setting.Clone());
}

void DataModelManager::UnregisterFeatureChangeDebugger(const SettingsInstanceId& instance,
                                                       const SettingIdWithContext& setting) {
    if (!m_featureChangeDebugger) return;
    // Only a recorded pair is unregistered, and only its first match is erased, so a pair
    // registered twice needs two calls.
    const auto registered =
        std::find_if(m_debuggerRegistrations.begin(), m_debuggerRegistrations.end(), [&](const auto& registration) {
            return registration.first.GetEnum() == instance.GetEnum() && registration.second->IsEqual(setting);
        });
    if (registered == m_debuggerRegistrations.end()) return;
    UnregisterObserver(*m_featureChangeDebugger, instance, setting, kFeatureChangeDebuggerPriority);
    m_debuggerRegistrations.erase(registered);
}

void DataModelManager::ProcessNotification(const INotification& notification, unsigned int) {
    // Only event notifications are handled, and of those only EVENT_DRIVER_DEFAULT_ALL acts. The
    // UI OK event registered during population arrives here and is ignored, and the observer id is
    // not read.
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event == nullptr) return;
    if (event->GetEventId().GetEnum() == EVENT_DRIVER_DEFAULT_ALL) RestoreDriverDefaults();
}

}  // namespace pdcore
