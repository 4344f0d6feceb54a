#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"

namespace pdcore {

// A filter that asks the feature policies about the leaf feature of each path. The policy
// answers which features form the group; the feature filter includes or excludes that group,
// and the context filter includes or excludes the semantic context features ("...-context").
class PolicyAttributeFilter : public AttributeFilter {
public:
    PolicyAttributeFilter(const FeaturePolicies& policies, DataModelIds::IncludeOrExcludeContextsEnum contexts,
                          DataModelIds::IncludeOrExcludeFeaturesEnum features, UnspecifiedPolicyEnum policy);

    bool IsSettingAllowed(const SettingIdWithContext& setting, bool isList) const final;

protected:
    // Whether the feature belongs to the group this filter is about.
    virtual bool IsInGroup(const FeatureId& feature, const SettingIdWithContext& setting, bool isList) const = 0;
    const FeaturePolicies& Policies() const noexcept { return m_policies; }

private:
    const FeaturePolicies& m_policies;
};

#define PDCORE_DECLARE_POLICY_FILTER(Name)                                                                         \
    class Name final : public PolicyAttributeFilter {                                                              \
    public:                                                                                                        \
        Name(const FeaturePolicies& policies, DataModelIds::FeaturesParticipatingInFormatEnum format,              \
             DataModelIds::IncludeOrExcludeContextsEnum contexts,                                                  \
             DataModelIds::IncludeOrExcludeFeaturesEnum features);                                                 \
                                                                                                                   \
    protected:                                                                                                     \
        bool IsInGroup(const FeatureId& feature, const SettingIdWithContext& setting, bool isList) const override; \
                                                                                                                   \
    private:                                                                                                       \
        /* Only the groups that tell their formats apart read it. */                                               \
        [[maybe_unused]] DataModelIds::FeaturesParticipatingInFormatEnum m_format;                                 \
    };

PDCORE_DECLARE_POLICY_FILTER(AllFeaturesAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(SavedSettingsAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(DefaultSettingsAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(DriverDefaultsAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(DevModeAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(JtmlAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(CbrAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(DeviceSettingsAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(StockListAttributeFilter)
PDCORE_DECLARE_POLICY_FILTER(SettingsValidationAttributeFilter)

#undef PDCORE_DECLARE_POLICY_FILTER

// One filter object per group of formats: 201 all, 202-205 saved settings, 206-209 default
// settings, 210-213 driver defaults, 214 devmode, 215-216 job ticket, 217 restrictions,
// 219 device settings, 220-221 stock lists, 222 validation; 218 and anything else: all.
std::unique_ptr<AttributeFilter> CreatePolicyAttributeFilter(const FeaturePolicies& policies,
                                                             DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                             DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                             DataModelIds::IncludeOrExcludeFeaturesEnum features);

}  // namespace pdcore
