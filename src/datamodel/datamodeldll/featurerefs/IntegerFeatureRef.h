#pragma once

#include <cstdint>

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

class RangeCapability;

// A feature holding an integer (lengths are kept as whole micrometres). Nothing stored: the
// default; no default: 0 when the supported range holds 0, else its lower bound; 0 when the
// feature is not supported here.
class IntegerFeatureRef : public FeatureRef {
public:
    IntegerFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_INTEGER; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    void SetValue(std::int32_t value);
    // Writes the length in whole micrometres, rounding with an offset of 0.499999 (exact halves
    // round down); lengths beyond the integer range are clamped to it.
    void SetDimensionValue(const Dimension& value);

    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(std::int32_t& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    // The value as a length in micrometres.
    bool GetDimensionValue(Dimension& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(std::int32_t& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultDimensionValue(Dimension& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const RangeCapability> GetRangeCapabilities() const;

    // The integer SetDimensionValue stores for a length.
    static std::int32_t RoundToMicrometers(const Dimension& value);
};

}  // namespace pdcore
