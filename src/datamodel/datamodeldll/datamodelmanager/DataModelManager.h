#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"
#include "pdcore/datamodel/datamodeldll/featurecontexttracker/FeatureContextTracker.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class DataSource;
class ProductStringLoader;

// The one object a caller creates for a print queue. It owns every service of the data model,
// builds the model from data sources, and is what callers reach feature access through.
class DataModelManager : public SourceDataIntegratorInterfaces, public DataModelFeatureServices, public IObserver {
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

    // Accessors (lazy ones are created on first call and owned by the manager).
    FeatureServices& GetFeatureServices() { return *this; }
    EventObserverManager& GetEventObserverManagerRef() override { return m_eventObserverManager; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() override {
        return m_featureChangeObserverManager;
    }
    FeatureContextTracker& GetFeatureContextTrackerRef() override { return m_featureContextTracker; }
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

    // SourceDataIntegratorInterfaces
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return GetCapabilitiesManager(); }
    ListOfFeaturesRef GetDefaultSettings() override;
    ListOfFeaturesRef GetSupplementalDefaultSettings() override;
    IDefaultSettings& GetAdvancedDefaultSettingsInterface() override { return GetPrivateDefaultSettings(); }

    // IAttributeFilterCreator
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(
        DataModelIds::FeaturesParticipatingInFormatEnum format, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum features) const override;

    // Validation of a store against the capabilities; nothing when constraints are off.
    void ExecuteCapabilitiesValidationOnSettings(Settings& settings, SettingsValidator::SettingsValidatorModeEnum mode,
                                                 SettingsValidator::EnforceRequiredFeaturesEnum enforce) override;
    // The constraint engine arrives later: until then there is nothing to clear.
    void ClearPrevious() override {}
    bool AreFeatureRestrictionsActiveForConstraints() const { return false; }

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

    // Members in construction order; destruction runs in reverse, after the lazy objects below.
    FeatureChangeObserverManager m_featureChangeObserverManager;
    EventObserverManager m_eventObserverManager;
    std::unique_ptr<TransactionManager> m_transactionManager;
    FeatureContextTracker m_featureContextTracker;
    // The media handlers, special pages, job ticket, restriction, resolution and image overlay
    // data sources join here as their parts land (see GetOwnDataSources).
    std::unique_ptr<CapabilitiesManager> m_capabilitiesManager;
    std::unique_ptr<DefaultSettings> m_defaultSettings;
    std::unique_ptr<Settings> m_currentSettings;
    DataModelIds::DataModelModeEnum m_mode;
    bool m_readOnly;
    CKString m_dataFilesRootPath;
    // Read by the handlers that load product texts, once they land.
    [[maybe_unused]] const ProductStringLoader& m_productStringLoader;
    bool m_noConstraintsOrNotifications;
    DefaultSettingsEnum m_currentDefaultKind = DEFAULT_SETTINGS_STANDARD;
    bool m_observingEvents = false;
};

}  // namespace pdcore
