#pragma once

#include <cstdint>

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"

namespace pdcore {

class RangeCapability;

// A feature holding a range of integers. Nothing stored: the default; no default: the bounds of
// the first supported range (the whole integer range when none is stated); 0 to 0 when the
// feature is not supported here.
class RangeFeatureRef : public FeatureRef {
public:
    RangeFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_RANGE; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // Bounds given the wrong way round are swapped.
    void SetValue(std::int32_t lower, std::int32_t upper);
    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(std::int32_t& lower, std::int32_t& upper,
                  UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(std::int32_t& lower, std::int32_t& upper,
                         UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const RangeCapability> GetRangeCapabilities() const;
};

}  // namespace pdcore
