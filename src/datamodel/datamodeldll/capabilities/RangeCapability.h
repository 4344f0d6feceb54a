#pragma once

#include <cstdint>
#include <vector>

#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// The supported ranges of an integer feature: the list of ranges of a list feature
// (CAPTYPE_LIST_OF_RANGES) or else the feature's CAPTYPE_INT_RANGE. Where nothing is stated
// there are no ranges, and the bounds fall back to the whole 32-bit range.
class RangeCapability : public CapabilitiesNode {
public:
    static constexpr std::int32_t SMALLEST_VALUE = INT32_MIN;
    static constexpr std::int32_t LARGEST_VALUE = INT32_MAX;

    RangeCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                    const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_RANGE; }

    // The number of ranges.
    std::size_t GetNumberOfValues() const noexcept { return m_ranges.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    void GetRangeValueByIndex(std::size_t index, std::int32_t& lower, std::int32_t& upper) const;
    // The first range; the whole 32-bit range when there is none.
    void GetRangeValues(std::int32_t& lower, std::int32_t& upper) const;
    // The smallest lower and the largest upper bound over all ranges.
    RangeOfInteger GetLargestAndSmallestRangeValues() const;
    // GetRangeValues as lengths in micrometres.
    void GetDimensionRangeValues(Dimension& lower, Dimension& upper) const;
    void GetDimensionRangeValuesByIndex(std::size_t index, Dimension& lower, Dimension& upper) const;
    // Whether some range holds the value (any value when there are no ranges).
    bool IsValueSupported(std::int32_t value) const;

private:
    std::vector<RangeOfInteger> m_ranges;
};

}  // namespace pdcore
