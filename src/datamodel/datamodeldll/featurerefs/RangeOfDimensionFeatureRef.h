#pragma once

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

class RangeOfDimensionCapability;

// A feature holding a range of lengths. Nothing stored: the default; no default: the bounds of
// the supported range; zero lengths when the feature is not supported here.
class RangeOfDimensionFeatureRef : public FeatureRef {
public:
    RangeOfDimensionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_RANGE_OF_DIMENSION; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // Bounds given the wrong way round are swapped.
    void SetValue(const Dimension& lower, const Dimension& upper);
    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(Dimension& lower, Dimension& upper, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(Dimension& lower, Dimension& upper,
                         UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const RangeOfDimensionCapability> GetRangeOfDimensionCapabilities() const;
};

}  // namespace pdcore
