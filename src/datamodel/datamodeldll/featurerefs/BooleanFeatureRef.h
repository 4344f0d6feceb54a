#pragma once

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"

namespace pdcore {

class BooleanCapability;

// A feature holding a boolean. Nothing stored: the default; no default: false.
class BooleanFeatureRef : public FeatureRef {
public:
    BooleanFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_BOOLEAN; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    void SetValue(bool value);
    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(bool& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    // The default and whether it is specified.
    bool GetDefaultValue(bool& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const BooleanCapability> GetBooleanCapabilities() const;
};

}  // namespace pdcore
