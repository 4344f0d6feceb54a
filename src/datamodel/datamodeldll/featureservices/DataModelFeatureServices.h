#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureRefComponents.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

class CapabilitiesManager;
class EventObserverManager;
class FeatureChangeObserverManager;
class FeatureContextTracker;
class FeaturePolicies;
class JtmlTranslator;
class StateInfoManager;
class TransactionManager;

// The feature services of a data model, built on the accessors its owner (the data model
// manager) supplies: the stores, capabilities, policies, observer managers, transaction manager
// and context tracker. Also the default values provider of the current settings and the services
// the default settings need.
class DataModelFeatureServices : public FeatureServices,
                                 public IDefaultValuesProvider,
                                 public IDefaultSettingsServices {
public:
    DataModelFeatureServices();
    ~DataModelFeatureServices() override;
    DataModelFeatureServices(const DataModelFeatureServices&) = delete;
    DataModelFeatureServices& operator=(const DataModelFeatureServices&) = delete;

    // DataModelObserverInterfaces: events on the event observer manager, feature changes on the
    // feature-change observer manager (without a change id: every kind of change). The priority
    // is the observer id.
    void RegisterObserver(IObserver& observer, const EventId& event, unsigned int priority) override;
    void RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                          const FeatureChangeId& change, unsigned int priority) override;
    void RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                          unsigned int priority) override;
    void UnregisterObserver(IObserver& observer, const EventId& event, unsigned int priority) override;
    void UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                            const SettingIdWithContext& setting, const FeatureChangeId& change,
                            unsigned int priority) override;
    void UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                            const SettingIdWithContext& setting, unsigned int priority) override;

    // FeatureServices
    void ProcessEvent(const EventNotification& notification) override;
    bool IsFeatureSupported(const FeatureIdWithContext& feature) override;
    ListOfFeaturesRef GetFeatures(const FeatureId& feature) override;
    ListOfFeaturesRef GetFeatures() override;
    std::unique_ptr<FeatureRef> GetFeature(const FeatureIdWithContext& feature) override;
    ListOfFeaturesRef GetListOfFeatures(const FeatureIdWithContext& feature) override;
    ListOfValuesRef GetListOfValues(const FeatureIdWithContext& feature) override;
    BooleanFeatureRef GetBooleanFeature(const FeatureIdWithContext& feature) override;
    IntegerFeatureRef GetIntegerFeature(const FeatureIdWithContext& feature) override;
    DimensionFeatureRef GetDimensionFeature(const FeatureIdWithContext& feature) override;
    OptionFeatureRef GetOptionFeature(const FeatureIdWithContext& feature) override;
    RangeFeatureRef GetRangeFeature(const FeatureIdWithContext& feature) override;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const FeatureIdWithContext& feature) override;
    ResolutionFeatureRef GetResolutionFeature(const FeatureIdWithContext& feature) override;
    StringFeatureRef GetStringFeature(const FeatureIdWithContext& feature) override;
    void ExecuteCapabilitiesValidationOnCurrentSettings(
        SettingsValidator::EnforceRequiredFeaturesEnum enforce) override;
    void ExecuteCapabilitiesValidationOnDefaults(SettingsValidator::EnforceRequiredFeaturesEnum enforce) override;
    std::unique_ptr<FeatureIdWithContext> GetAppropriateFeatureForDefaults(
        const FeatureIdWithContext& feature) override;
    void GetAllContextsForFeature(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) override;
    void SetToDefaultValues(const SetOfSettingIds& settings, DataModelIds::FeaturesParticipatingInFormatEnum format,
                            DataModelIds::IncludeOrExcludeContextsEnum contexts,
                            DataModelIds::IncludeOrExcludeFeaturesEnum features) override;
    void BeginMassSet() override;
    void EndMassSet() override;
    void RecordTransactions() override;
    bool CanUndo() const override;
    std::unique_ptr<TransactionRef> GetOpenTransactionRef() override;
    std::unique_ptr<TransactionRef> GetOpenGroupTransactionRef() override;
    void UndoLastTransaction() override;

    // Job ticket translators of the current settings: with a ready filter, or with the filter of
    // a format (FPE_JTML_PRINT_FEATURES, FPE_JTML_FILE_FEATURES).
    std::unique_ptr<JtmlTranslator> GetJtmlTranslator(std::unique_ptr<AttributeFilter> filter);
    std::unique_ptr<JtmlTranslator> GetJtmlTranslator(DataModelIds::FeaturesParticipatingInFormatEnum format);

    // Delivers the queued feature changes (nothing while a mass set is open).
    virtual void NotifyObservers();

    // IDefaultValuesProvider: the default the feature's reference reads (GetFeature, then
    // GetDefaultAttributeValue).
    std::unique_ptr<AttributeValue> GetFeatureDefaultAttributeValue(const FeatureIdWithContext& path) const override;

    // IDefaultSettingsServices
    FeatureChangeObserverManager* GetFeatureChangeObserverManagerPtr() override;
    const IDefaultValuesProvider* GetDefaultValuesProviderPtr() const override { return this; }
    // Copies the current settings that the filter for (format, contexts, features) admits into
    // the target store.
    void AssignCurrentSettingsToThisSettings(Settings& target, DataModelIds::FeaturesParticipatingInFormatEnum format,
                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                             DataModelIds::IncludeOrExcludeFeaturesEnum features) override;

    // The root collection (or a feature's collection) of another store of this data model.
    ListOfFeaturesRef GetFeaturesFromSettings(Settings& settings) override;
    ListOfFeaturesRef GetFeaturesFromSettings(const FeatureId& feature, Settings& settings);
    // The paths at which the capabilities support the feature.
    void GetAllSupportedContextsForFeature(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts);

    // The defaults path of a feature path: every list-of-values component that has a
    // corresponding "-context" feature is replaced by that context feature.
    static FeatureIdWithContext MakeAppropriateFeatureForDefaults(const FeatureIdWithContext& feature);

    // Supplied by the data model manager.
    virtual Settings& GetCurrentSettingsRef() = 0;
    virtual DefaultSettings& GetDefaultSettingsRef() = 0;
    virtual CapabilitiesManager& GetCapabilitiesRef() = 0;
    virtual const FeaturePolicies& GetFeaturePoliciesRef() = 0;
    virtual FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() = 0;
    virtual EventObserverManager& GetEventObserverManagerRef() = 0;
    virtual TransactionManager& GetTransactionManagerRef() = 0;
    virtual FeatureContextTracker& GetFeatureContextTrackerRef() = 0;
    virtual void ExecuteCapabilitiesValidationOnSettings(Settings& settings,
                                                         SettingsValidator::SettingsValidatorModeEnum mode,
                                                         SettingsValidator::EnforceRequiredFeaturesEnum enforce) = 0;
    virtual CKString GetDataFilesRootPath() const = 0;
    // The constraint engine's record of interpreted states; none until constraints run.
    virtual const StateInfoManager* GetStateInfoManagerPtr() const { return nullptr; }

protected:
    // The components of references on the current settings, built on first use and kept.
    const FeatureRefComponents& GetFeatureRefComponents();

private:
    std::unique_ptr<FeatureRefComponents> m_components;
};

}  // namespace pdcore
