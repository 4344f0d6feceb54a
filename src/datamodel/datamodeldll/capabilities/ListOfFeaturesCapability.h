#pragma once

#include <set>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"

namespace pdcore {

// The members a collection supports (CAPTYPE_SUPPORTED_FEATURES) and which of them are printed
// in, saved in and loaded from the job ticket. A collection that states no members restricts
// nothing: every member counts as supported, and the job-ticket answers are the policies' alone.
class ListOfFeaturesCapability : public CapabilitiesNode {
public:
    ListOfFeaturesCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                             const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_LIST_OF_FEATURES; }

    // Whether the collection states its members.
    bool HasSupportedFeatures() const noexcept { return m_stated; }
    std::size_t GetNumberOfFeatures() const noexcept { return m_features.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const FeatureId& GetFeatureId(std::size_t index) const;
    // By feature enumeration.
    bool IsSupported(const FeatureId& feature) const;
    bool IsPrintedInJtml(const FeatureId& feature) const;
    bool IsSavedInJtml(const FeatureId& feature) const;
    bool IsLoadedFromJtml(const FeatureId& feature) const;

private:
    using FeatureSet = std::set<DataModelIds::tagFeatureEnum>;
    bool IsIn(const FeatureSet& set, const FeatureId& feature,
              bool (FeaturePolicies::*rule)(const FeatureId&) const) const;

    const FeaturePolicies* m_policies;
    bool m_stated = false;
    std::vector<FeatureId> m_features;
    FeatureSet m_printed;
    FeatureSet m_saved;
    FeatureSet m_loaded;
};

}  // namespace pdcore
