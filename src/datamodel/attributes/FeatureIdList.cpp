/*
 * Implements the non-inline parts of FeatureIdList: construction from raw numbers, bounds-checked
 * access and membership tests.
 */
#include "pdcore/datamodel/attributes/FeatureIdList.h"

#include <algorithm>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

FeatureIdList::FeatureIdList(std::initializer_list<std::int32_t> features) {
    m_features.reserve(features.size());
    // Each number becomes a FeatureId whose dictionary entry is resolved only when first used.
    for (const std::int32_t feature : features) m_features.emplace_back(feature);
}

const FeatureId& FeatureIdList::GetFeature(std::size_t index) const {
    if (index >= m_features.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "FeatureIdList::GetFeature",
                          KavonUtilities::SafeFormatString("index %zu of %zu", index, m_features.size()));
    }
    return m_features[index];
}

bool FeatureIdList::IsFeatureInList(const FeatureId& feature) const {
    // This is a linear search using FeatureId equality, which compares numbers only, so
    // FEATURE_ANY here matches only FEATURE_ANY.
    return std::find(m_features.begin(), m_features.end(), feature) != m_features.end();
}

}  // namespace pdcore
