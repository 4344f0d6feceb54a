#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "pdcore/datamodel/cbrs/CbrDataSource.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/PerThreadStorageKeeper.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"
#include "pdcore/datamodel/datamodeldll/featurecontexttracker/FeatureContextTracker.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaHandler.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaWeightHandler.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/datamodel/specialpages/SpecialPagesDataSource.h"
#include "pdcore/datamodel/translators/AttributeBytesListTranslator.h"
#include "pdcore/datamodel/translators/jtmltranslator/PrintJtmlDataSource.h"
#include "pdcore/platform/attributebytes/PersistentAttributes.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class CbrServices;
class ConstraintEngine;
class ConstraintEngineHost;
class DataSource;
class ProductStringLoader;
class RegistryKey;
class SpecialPagesServices;

// The one object a caller creates for a print queue. It owns every service of the data model,
// builds the model from data sources, and is what callers reach feature access through.
//
// A model may be handed from thread to thread (one at a time). The dictionaries of the threads
// that construct, populate or write it are kept alive with it (first base: released last).
class DataModelManager : private PerThreadStorageKeeper,
                         public SourceDataIntegratorInterfaces,
                         public DataModelFeatureServices,
                         public IObserver {
public:
    static constexpr unsigned int kDriverDefaultAllObserverId = 26014;
    static constexpr unsigned int kDriverUiMainOkObserverId = 26013;

    DataModelManager(DataModelIds::DataModelModeEnum mode, CKString dataFilesRootPath,
                     const ProductStringLoader& productStringLoader, bool readOnly, bool noConstraintsOrNotifications);
    ~DataModelManager() override;
    DataModelManager(const DataModelManager&) = delete;
    DataModelManager& operator=(const DataModelManager&) = delete;

    // Builds the whole model from the caller's data sources plus the manager's own, which are
    // appended to the vector (and stay there). Meant to be called once.
    void PopulateFromSourceData(std::vector<DataSource*>& dataSources);

    // Saved state (DataModelManagerState.cpp). A whole-model state holds the capabilities, the
    // current settings, the four default stores and the active default kind; every store goes
    // through the filter for (format, contexts, features). Imports read the whole input before
    // they change anything: damaged or hostile state raises an exception and changes no store.
    using ImportListOfValuesActionEnum = AttributeTranslator::ImportListOfValuesActionEnum;
    // The translator of one store: SETTINGS_CURRENT, SETTINGS_CAPABILITIES, SETTINGS_DEFAULT with
    // a kind (ACTIVE: the active store), SETTINGS_SUPPLEMENTAL_DEFAULT or SETTINGS_PRINTER_DEFAULT.
    // Any other instance throws ExceptionInvalidArgument.
    std::unique_ptr<AttributeBytesListTranslator> CreateAttributeBytesListTranslator(
        DataModelIds::SettingsEnum instance, DefaultSettingsEnum kind,
        DataModelIds::FeaturesParticipatingInFormatEnum format, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ExportDataModelState(ByteBuffer& buffer, DataModelIds::FeaturesParticipatingInFormatEnum format,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ExportDataModelState(RegistryKey& key, const CKString& valueName,
                              DataModelIds::FeaturesParticipatingInFormatEnum format,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum features);
    // An empty buffer imports nothing; bytes that are no saved state throw ExceptionCorruptData.
    void ImportDataModelState(const ByteBuffer& buffer, ImportListOfValuesActionEnum action,
                              DataModelIds::FeaturesParticipatingInFormatEnum format,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum features);
    // Nothing when the value does not exist or is empty.
    void ImportDataModelState(const RegistryKey& key, const CKString& valueName, ImportListOfValuesActionEnum action,
                              DataModelIds::FeaturesParticipatingInFormatEnum format,
                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                              DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ExportDataModelNameSpaces(AttributeBytesNameSpaces& nameSpaces,
                                   DataModelIds::FeaturesParticipatingInFormatEnum format,
                                   DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                   DataModelIds::IncludeOrExcludeFeaturesEnum features);
    // A missing name space leaves its store alone; a saved active kind other than STANDARD or
    // OVERRIDDEN is ignored.
    void ImportDataModelNameSpaces(const AttributeBytesNameSpaces& nameSpaces, ImportListOfValuesActionEnum action,
                                   DataModelIds::FeaturesParticipatingInFormatEnum format,
                                   DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                   DataModelIds::IncludeOrExcludeFeaturesEnum features);
    PersistentAttributes ExportDataModelPersistentAttributes(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                             DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ImportDataModelPersistentAttributes(const PersistentAttributes& attributes,
                                             ImportListOfValuesActionEnum action,
                                             DataModelIds::FeaturesParticipatingInFormatEnum format,
                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                             DataModelIds::IncludeOrExcludeFeaturesEnum features);
    AttributeBytesRawList ExportCapabilitiesState(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                  DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                  DataModelIds::IncludeOrExcludeFeaturesEnum features);
    AttributeBytesRawList ExportCurrentSettingsState(DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                     DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                     DataModelIds::IncludeOrExcludeFeaturesEnum features);
    AttributeBytesRawList ExportDefaultsState(DefaultSettingsEnum kind,
                                              DataModelIds::FeaturesParticipatingInFormatEnum format,
                                              DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                              DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ImportCapabilitiesState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                 DataModelIds::FeaturesParticipatingInFormatEnum format,
                                 DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                 DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ImportCurrentSettingsState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                    DataModelIds::FeaturesParticipatingInFormatEnum format,
                                    DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                    DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ImportDefaultsState(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                             DefaultSettingsEnum kind, DataModelIds::FeaturesParticipatingInFormatEnum format,
                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                             DataModelIds::IncludeOrExcludeFeaturesEnum features);
    AttributeBytesRawList ExportAttributeBytesRawList(DataModelIds::SettingsEnum instance, DefaultSettingsEnum kind,
                                                      DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                      DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                      DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ImportAttributeBytesList(const AttributeBytesList& list, ImportListOfValuesActionEnum action,
                                  DataModelIds::SettingsEnum instance, DefaultSettingsEnum kind,
                                  DataModelIds::FeaturesParticipatingInFormatEnum format,
                                  DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                  DataModelIds::IncludeOrExcludeFeaturesEnum features);
    void ExportAttributeBytesRawListToRegistryKey(RegistryKey& key, const CKString& valueName,
                                                  const AttributeBytesListTranslator& translator);
    // Nothing when the value does not exist or is empty.
    void ImportAttributeBytesRawListFromRegistryKey(const RegistryKey& key, const CKString& valueName,
                                                    AttributeBytesListTranslator& translator,
                                                    ImportListOfValuesActionEnum action);
    // A model built from saved state alone (no data source is asked), imported with
    // E_ACTION_REPLACE.
    static std::unique_ptr<DataModelManager> CreateReadOnlyDataModelFromStateData(
        const ByteBuffer& buffer, DataModelIds::DataModelModeEnum mode, const CKString& dataFilesRootPath,
        const ProductStringLoader& productStringLoader, DataModelIds::FeaturesParticipatingInFormatEnum format,
        DataModelIds::IncludeOrExcludeContextsEnum contexts, DataModelIds::IncludeOrExcludeFeaturesEnum features);

    // Accessors (lazy ones are created on first call and owned by the manager).
    FeatureServices& GetFeatureServices() { return *this; }
    EventObserverManager& GetEventObserverManagerRef() override { return m_eventObserverManager; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() override {
        return m_featureChangeObserverManager;
    }
    FeatureContextTracker& GetFeatureContextTrackerRef() override { return m_featureContextTracker; }
    MediaHandler& GetMediaHandler() override { return m_mediaHandler; }
    MediaHandler& GetMediaHandlerRef() { return m_mediaHandler; }
    MediaWeightHandler& GetMediaWeightHandlerRef() { return m_mediaWeightHandler; }
    CKString GetDataFilesRootPath() const override { return m_dataFilesRootPath; }
    TransactionManager& GetTransactionManagerRef() override;
    CapabilitiesManager& GetCapabilitiesManager();
    CapabilitiesManager& GetCapabilitiesRef() override { return GetCapabilitiesManager(); }
    const FeaturePolicies& GetFeaturePoliciesRef() override;
    DefaultSettings& GetPrivateDefaultSettings();
    DefaultSettings& GetDefaultSettingsRef() override { return GetPrivateDefaultSettings(); }
    Settings& GetCurrentSettingsRef() override;
    DataModelIds::DataModelModeEnum GetMode() const noexcept { return m_mode; }
    bool IsReadOnly() const noexcept { return m_readOnly; }
    bool AreConstraintsAndNotificationsOff() const noexcept { return m_noConstraintsOrNotifications; }
    DefaultSettingsEnum GetCurrentDefaultKind() const noexcept { return m_currentDefaultKind; }
    // Restrictions: the job's context as the model sees it, and the services built on it (created
    // on first use, with the constraints integrator unless constraints are off).
    CbrDataSource& GetCbrDataSourceRef() noexcept { return m_cbrDataSource; }
    CbrServices& GetCbrServices();
    void ImportCBRs(const ByteBuffer& document, int action) override;

    // SourceDataIntegratorInterfaces
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return GetCapabilitiesManager(); }
    ListOfFeaturesRef GetDefaultSettings() override;
    ListOfFeaturesRef GetSupplementalDefaultSettings() override;
    IDefaultSettings& GetAdvancedDefaultSettingsInterface() override { return GetPrivateDefaultSettings(); }
    IConstraintsIntegratorMkII& GetConstraintsIntegrator() override;
    std::unique_ptr<DcdlTranslator> GetDcdlTranslator(DcdlTranslator::DcdlContentsOfInterestEnum contents) override;

    // Capabilities-file form: a translator over the capabilities, the defaults of the given kind,
    // the supplemental and printer defaults and the current settings, with the filter for
    // (format, contexts, features) and the stock-list filter for the stock contents.
    std::unique_ptr<DcdlTranslator> CreateDcdlTranslator(DcdlTranslator::DcdlContentsOfInterestEnum contents,
                                                         DefaultSettingsEnum defaultKind,
                                                         DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                         DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                         DataModelIds::IncludeOrExcludeFeaturesEnum features);
    // A driver file (capabilities, standard and supplemental defaults), laid out for reading.
    void ExportDcdlFile(const CKString& path);
    void ImportDcdlFile(const CKString& path, AttributeTranslatorForXml::ImportListOfValuesActionEnum action);

    // IAttributeFilterCreator
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(
        DataModelIds::FeaturesParticipatingInFormatEnum format, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum features) const override;

    // Validation of a store against the capabilities; nothing when constraints are off.
    void ExecuteCapabilitiesValidationOnSettings(Settings& settings, SettingsValidator::SettingsValidatorModeEnum mode,
                                                 SettingsValidator::EnforceRequiredFeaturesEnum enforce) override;
    // Constraint forwarding: each does nothing (or answers false) until the constraints
    // integrator exists.
    void ClearPrevious() override;
    bool AreFeatureRestrictionsActiveForConstraints() const;
    void SetFeatureRestrictionsForConstraints(const std::vector<FeatureIdWithContext>& features);
    void RemoveFeatureRestrictionsForConstraints();
    // The first feature and value stand for the second in constraints (creates the integrator).
    void AddOptionConstrAlias(const FeatureIdWithContext& feature, const ValueId& value,
                              const FeatureIdWithContext& aliasOf, const ValueId& aliasValue);
    const StateInfoManager* GetStateInfoManagerPtr() const override;
    // Covers, inserts and exception pages of the current settings; made on first use.
    SpecialPagesServices& GetSpecialPagesServices();
    // Lets the constraint engine host observe changes; nothing before the integrator exists.
    void InitializeConstraintEngine();

    // An optional observer that hears the feature changes it is registered for, for diagnosis.
    // Nothing is installed by default; while none is, registering it does nothing. Replacing it
    // (or destroying the manager) ends the registrations of the one before.
    void SetFeatureChangeDebugger(std::unique_ptr<IObserver> debugger);
    void RegisterFeatureChangeDebugger(const SettingsInstanceId& instance, const SettingIdWithContext& setting);
    void UnregisterFeatureChangeDebugger(const SettingsInstanceId& instance, const SettingIdWithContext& setting);

    // Diagnostics; they do nothing.
    virtual void Dump() const {}
    virtual void DumpCapabilitiesManager() const {}
    virtual void DumpCbrServices() const {}
    virtual void DumpCurrentSettings() const {}
    virtual void DumpDefaultSettings() const {}
    virtual void DumpEventsObserverManager() const {}
    virtual void DumpFeatureContextTracker() const {}
    virtual void DumpFeaturesObserverManager() const {}
    virtual void DumpNamedPaperServices() const {}
    virtual void DumpPrintWith() const {}
    virtual void DumpRequiredFeatureHandler() const {}
    virtual void DumpSpecialPagesServices() const {}
    virtual void DumpTransactionManager() const {}

    // IObserver: EVENT_DRIVER_DEFAULT_ALL restores the driver defaults.
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

    // The data-source protocol, one operation per step (each walks the vector in order).
    void AllowDataSourcesToRegisterForIntegrateSourceDataChanges(std::vector<DataSource*>& dataSources);
    void IntegrateSourceDataFromDataSources(std::vector<DataSource*>& dataSources);
    void AllowDataSourcesToUnregisterForIntegrateSourceDataChanges(std::vector<DataSource*>& dataSources);
    void AllowDataSourcesToRegisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& dataSources);
    void UpdateCurrentSettingsByDataSources(std::vector<DataSource*>& dataSources);
    void AllowDataSourcesToUnregisterForUpdateCurrentSettingsChanges(std::vector<DataSource*>& dataSources);

    // The manager's own data sources, appended to the caller's in this order.
    std::vector<DataSource*> GetOwnDataSources();

private:
    void RestoreDriverDefaults();
    // Imports a saved state instead of asking data sources, then completes the defaults and the
    // capabilities.
    void PopulateFromStateData(const ByteBuffer& buffer, ImportListOfValuesActionEnum action,
                               DataModelIds::FeaturesParticipatingInFormatEnum format,
                               DataModelIds::IncludeOrExcludeContextsEnum contexts,
                               DataModelIds::IncludeOrExcludeFeaturesEnum features);

    // Members in construction order; destruction runs in reverse, after the lazy objects below.
    FeatureChangeObserverManager m_featureChangeObserverManager;
    EventObserverManager m_eventObserverManager;
    std::unique_ptr<TransactionManager> m_transactionManager;
    FeatureContextTracker m_featureContextTracker;
    MediaHandler m_mediaHandler;
    MediaWeightHandler m_mediaWeightHandler;
    SpecialPagesDataSource m_specialPagesDataSource;
    PrintJtmlDataSource m_printJtmlDataSource;
    CbrDataSource m_cbrDataSource;
    // The print-with, resolution and image overlay data sources join here as their parts land
    // (see GetOwnDataSources).
    std::unique_ptr<CbrServices> m_cbrServices;
    std::unique_ptr<CapabilitiesManager> m_capabilitiesManager;
    std::unique_ptr<DefaultSettings> m_defaultSettings;
    std::unique_ptr<Settings> m_currentSettings;
    std::unique_ptr<ConstraintEngineHost> m_constraintEngineHost;
    std::unique_ptr<ConstraintEngine> m_constraintEngine;
    DataModelIds::DataModelModeEnum m_mode;
    bool m_readOnly;
    CKString m_dataFilesRootPath;
    // Read by the handlers that load product texts, once they land.
    [[maybe_unused]] const ProductStringLoader& m_productStringLoader;
    bool m_noConstraintsOrNotifications;
    DefaultSettingsEnum m_currentDefaultKind = DEFAULT_SETTINGS_STANDARD;
    // The manager's own event registrations; they end with it.
    std::vector<ObserverRegistration> m_eventRegistrations;
    static constexpr unsigned int kFeatureChangeDebuggerPriority = 0;
    std::unique_ptr<IObserver> m_featureChangeDebugger;
    std::vector<std::pair<SettingsInstanceId, std::unique_ptr<SettingIdWithContext>>> m_debuggerRegistrations;
    std::unique_ptr<SpecialPagesServices> m_specialPagesServices;
};

}  // namespace pdcore
