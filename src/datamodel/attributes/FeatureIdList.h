/*
 * Declares FeatureIdList, an ordered vector of FeatureId values with appending, indexed access,
 * membership tests and iteration. AddFeature does not check for duplicates, so the same feature
 * can appear more than once.
 */
#pragma once

#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"

namespace pdcore {

// An ordered list of features.
class FeatureIdList {
public:
    FeatureIdList() = default;
    FeatureIdList(std::initializer_list<std::int32_t> features);

    void AddFeature(const FeatureId& feature) { m_features.push_back(feature); }
    void AddFeature(DataModelIds::tagFeatureEnum feature) { m_features.emplace_back(feature); }
    std::size_t GetNumberOfFeatures() const noexcept { return m_features.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const FeatureId& GetFeature(std::size_t index) const;
    bool IsFeatureInList(const FeatureId& feature) const;
    bool IsEmpty() const noexcept { return m_features.empty(); }

    auto begin() const noexcept { return m_features.begin(); }
    auto end() const noexcept { return m_features.end(); }

    // Lists are equal only when they hold the same features in the same order: {2, 3} differs from
    // {3, 2}.
    friend bool operator==(const FeatureIdList& a, const FeatureIdList& b) { return a.m_features == b.m_features; }

private:
    std::vector<FeatureId> m_features;
};

}  // namespace pdcore
