#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilityStore.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"

namespace pdcore {

class CapabilitiesNode;
class FeatureChangeObserverManager;
class IAttributeFilterCreator;
class StateInfoManager;

// Keeps the capabilities of the data model in a settings store of instance
// SETTINGS_CAPABILITIES (layout: CapabilityStore) and holds the data model's feature policies.
// Data sources state capabilities while source data is integrated; once the data model manager
// calls IntegrationComplete, the stored capabilities are the reference for validation. Writes
// stay possible afterwards (handlers adjust capabilities at run time); each write is reported
// to the feature-change observer manager under SETTINGS_CAPABILITIES.
//
// Support test (IsFeatureSupported): the root path is supported. Any other path is supported
// unless
// - the feature's own CAPTYPE_IS_SUPPORTED is stored as false, or
// - its enclosing setting (not the root) states its members (CAPTYPE_SUPPORTED_FEATURES) and
//   the feature is not among them, or
// - that enclosing setting is itself not supported.
// So nothing stated means supported, and where both the collection and the feature state
// something, both must allow the feature.
class CapabilitiesManager : public ICapabilitiesIntegrator {
public:
    // Fills `contexts` with the paths at which the feature is supported.
    using SupportedContextsProvider = std::function<void(const FeatureId&, std::vector<FeatureIdWithContext>&)>;

    // readOnly: the data model cannot be changed by its user; every capability object reports
    // read-only. observerManager and filterCreator may be null (no change reports; settings
    // assignment without filter).
    CapabilitiesManager(DataModelIds::DataModelModeEnum mode, bool readOnly,
                        FeatureChangeObserverManager* observerManager,
                        const IAttributeFilterCreator* filterCreator = nullptr);
    CapabilitiesManager(const CapabilitiesManager&) = delete;
    CapabilitiesManager& operator=(const CapabilitiesManager&) = delete;
    ~CapabilitiesManager() override;

    DataModelIds::DataModelModeEnum GetMode() const noexcept { return m_policies.GetMode(); }
    bool IsReadOnly() const noexcept { return m_readOnly; }
    const FeaturePolicies& GetFeaturePolicies() const noexcept { return m_policies; }
    Settings& GetCapabilitiesSettings() noexcept { return m_store.GetSettings(); }
    const Settings& GetCapabilitiesSettings() const noexcept { return m_store.GetSettings(); }
    // The capability path of a feature path (see CapabilityStore); none for unknown features.
    static std::optional<CapabilityIdWithContext> GetCapabilityPath(const FeatureIdWithContext& feature,
                                                                    DataModelIds::CapabilityTypeEnum type) {
        return CapabilityStore::MakePath(feature, type);
    }

    // Called once when every data source has stated its capabilities.
    void IntegrationComplete() noexcept { m_integrationComplete = true; }
    bool IsIntegrationComplete() const override { return m_integrationComplete; }

    // Where GetSupportedContexts asks (the feature services' context tracker). Without one, the
    // contexts are the paths at which capabilities of the feature are stored.
    void SetSupportedContextsProvider(SupportedContextsProvider provider) { m_contextsProvider = std::move(provider); }

    // The capability object for a path; states come from stateInfo when given.
    std::unique_ptr<CapabilitiesNode> CreateCapabilitiesNode(const FeatureIdWithContext& feature,
                                                             const StateInfoManager* stateInfo) const;

    // Whether the feature is required at its path: always required by its description, or
    // "may be required" and listed by the enclosing setting's CAPTYPE_REQUIRED_FEATURES.
    bool IsFeatureRequired(const FeatureIdWithContext& feature) const { return IsFeatureRequired(feature, m_policies); }
    bool IsFeatureRequired(const FeatureIdWithContext& feature, const FeaturePolicies& policies) const;

    void Dump() const {}

    // ICapabilitiesIntegrator
    bool GetSupportedValues(const FeatureIdWithContext& feature, std::vector<ValueId>& values) const override;
    bool GetIntegerRanges(const FeatureIdWithContext& feature, std::vector<RangeOfInteger>& ranges) const override;
    bool GetIntegerRange(const FeatureIdWithContext& feature, std::int32_t& lower, std::int32_t& upper) const override;
    bool GetDimensionRange(const FeatureIdWithContext& feature, Dimension& lower, Dimension& upper) const override;
    bool GetSupportedCharacters(const FeatureIdWithContext& feature, CKString& characters, std::int32_t& minLength,
                                std::int32_t& maxLength) const override;
    bool GetRequiredFeatures(const FeatureIdWithContext& collection, std::vector<FeatureId>& features) const override;
    bool GetUserDefinable(const FeatureIdWithContext& feature, bool& userDefinable) const override;
    bool GetIsSupported(const FeatureIdWithContext& feature, bool& supported) const override;
    bool GetSupportedFeatures(const FeatureIdWithContext& collection, std::vector<FeatureId>& features) const override;
    bool GetListOfRanges(const FeatureIdWithContext& feature, std::vector<RangeOfInteger>& ranges) const override;
    bool GetSupportedResolutions(const FeatureIdWithContext& feature,
                                 std::vector<Resolution>& resolutions) const override;
    bool HasCapability(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type) const override;

    void SetSupportedValues(const FeatureIdWithContext& feature, const std::vector<ValueId>& values) override;
    bool AddSupportedValue(const FeatureIdWithContext& feature, const ValueId& value) override;
    bool RemoveSupportedValue(const FeatureIdWithContext& feature, const ValueId& value) override;
    void SetIntegerRanges(const FeatureIdWithContext& feature, const std::vector<RangeOfInteger>& ranges) override;
    void SetIntegerRange(const FeatureIdWithContext& feature, std::int32_t lower, std::int32_t upper) override;
    void SetDimensionRange(const FeatureIdWithContext& feature, const Dimension& lower,
                           const Dimension& upper) override;
    void SetSupportedCharacters(const FeatureIdWithContext& feature, const CKString& characters, std::int32_t minLength,
                                std::int32_t maxLength) override;
    void SetRequiredFeatures(const FeatureIdWithContext& collection, const std::vector<FeatureId>& features) override;
    void SetUserDefinable(const FeatureIdWithContext& feature, bool userDefinable) override;
    void SetIsSupported(const FeatureIdWithContext& feature, bool supported) override;
    void SetSupportedFeatures(const FeatureIdWithContext& collection, const std::vector<FeatureId>& features) override;
    bool AddSupportedFeature(const FeatureIdWithContext& collection, const FeatureId& feature) override;
    void SetListOfRanges(const FeatureIdWithContext& feature, const std::vector<RangeOfInteger>& ranges) override;
    void SetSupportedResolutions(const FeatureIdWithContext& feature,
                                 const std::vector<Resolution>& resolutions) override;
    bool CopySupportedCharacters(const FeatureIdWithContext& source, const FeatureIdWithContext& target) override;
    bool CopyIsSupported(const FeatureIdWithContext& source, const FeatureIdWithContext& target) override;
    bool RemoveCapability(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type) override;

    FeatureIdWithContext CreateDynamicallyGeneratedFeature(const FeatureIdWithContext& parent, const CKString& name,
                                                           const FeatureProperties& properties,
                                                           const CKString& displayString) override;
    ValueId CreateDynamicallyGeneratedValue(const FeatureIdWithContext& feature, const CKString& name,
                                            const CKString& displayString) override;
    ValueId GetValueIdForText(const FeatureIdWithContext& feature, const CKString& text) override;
    void ChangeValueDisplayString(const ValueId& value, const CKString& displayString) override;

    void GetSupportedContexts(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) const override;
    // The paths at which capabilities of the feature are stored and support it (what
    // GetSupportedContexts answers without a provider).
    void GetStatedSupportedContexts(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) const;
    bool IsFeatureSupported(const FeatureIdWithContext& feature) const override;
    bool IsExportJtmlCapable(const FeatureIdWithContext& feature) const override;
    bool IsImportJtmlCapable(const FeatureIdWithContext& feature) const override;

private:
    bool ReadFeatureList(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type,
                         const char* function, std::vector<FeatureId>& features) const;
    bool ReadRanges(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type, const char* function,
                    std::vector<RangeOfInteger>& ranges) const;
    void WriteFeatureList(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type,
                          const std::vector<FeatureId>& features);
    void WriteRanges(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type,
                     const std::vector<RangeOfInteger>& ranges);

    FeaturePolicies m_policies;
    bool m_readOnly;
    bool m_integrationComplete = false;
    CapabilityStore m_store;
    SupportedContextsProvider m_contextsProvider;
};

}  // namespace pdcore
