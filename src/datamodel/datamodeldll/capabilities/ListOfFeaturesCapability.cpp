/*
 * Caches a collection's members and their job-ticket policy answers once, at construction. Later
 * queries then answer from that snapshot: membership comes from the vector, and the printed, saved
 * and loaded answers come from enumeration sets. Only when nothing is stated do the queries fall
 * back to the policies object at call time.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/ListOfFeaturesCapability.h"

#include <algorithm>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

ListOfFeaturesCapability::ListOfFeaturesCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                                                   const CapabilitiesManager& capabilities,
                                                   const StateInfoManager* stateInfo)
    : CapabilitiesNode(feature, policies, capabilities, stateInfo), m_policies(&policies) {
    // The sets below are filled only from stated members, so they stay empty when nothing is
    // stated and must not be trusted then. That is why IsIn checks m_stated first.
    m_stated = capabilities.GetSupportedFeatures(feature, m_features);
    for (const FeatureId& member : m_features) {
        if (policies.IsPrintedJtmlCapable_ThisDoesNotConsiderCapabilities(member)) {
            m_printed.insert(member.GetFeatureEnum());
        }
        if (policies.IsExportJtmlCapable(member)) m_saved.insert(member.GetFeatureEnum());
        if (policies.IsImportJtmlCapable(member)) m_loaded.insert(member.GetFeatureEnum());
    }
}

const FeatureId& ListOfFeaturesCapability::GetFeatureId(std::size_t index) const {
    // Both index equal to the size and any index past it throw; with 3 members, index 3 throws.
    if (index >= m_features.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "ListOfFeaturesCapability::GetFeatureId",
                          KavonUtilities::SafeFormatString("feature %zu of %zu", index, m_features.size()));
    }
    return m_features[index];
}

bool ListOfFeaturesCapability::IsSupported(const FeatureId& feature) const {
    // Matching looks at the feature enumeration alone; with nothing stated, any feature is
    // supported.
    if (!m_stated) return true;
    return std::any_of(m_features.begin(), m_features.end(),
                       [&](const FeatureId& member) { return member.GetFeatureEnum() == feature.GetFeatureEnum(); });
}

bool ListOfFeaturesCapability::IsIn(const FeatureSet& set, const FeatureId& feature,
                                    bool (FeaturePolicies::*rule)(const FeatureId&) const) const {
    // With a stated list, a feature outside it answers false even when its policy would allow it.
    // The rule, a pointer to one of the three policy checks, is used only when nothing is stated.
    if (m_stated) return set.count(feature.GetFeatureEnum()) != 0;
    return (m_policies->*rule)(feature);
}

bool ListOfFeaturesCapability::IsPrintedInJtml(const FeatureId& feature) const {
    // This uses the same policy check that the constructor used to fill m_printed, so both
    // branches of IsIn agree.
    return IsIn(m_printed, feature, &FeaturePolicies::IsPrintedJtmlCapable_ThisDoesNotConsiderCapabilities);
}

bool ListOfFeaturesCapability::IsSavedInJtml(const FeatureId& feature) const {
    return IsIn(m_saved, feature, &FeaturePolicies::IsExportJtmlCapable);
}

bool ListOfFeaturesCapability::IsLoadedFromJtml(const FeatureId& feature) const {
    return IsIn(m_loaded, feature, &FeaturePolicies::IsImportJtmlCapable);
}

}  // namespace pdcore
