#pragma once

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

class RangeOfDimensionCapability;

// A feature holding a length. Nothing stored: the default; no default: the lower bound of the
// supported range, or a zero length when the feature is not supported here.
class DimensionFeatureRef : public FeatureRef {
public:
    DimensionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_DIMENSION; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    void SetValue(const Dimension& value);
    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(Dimension& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(Dimension& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const RangeOfDimensionCapability> GetRangeOfDimensionCapabilities() const;
};

}  // namespace pdcore
