#pragma once

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class OptionCapability;

// A feature holding one value of its vocabulary. Nothing stored: the default; no default: the
// first option the capabilities list, or the unspecified value (5001) when the feature is not
// supported here or lists none.
class OptionFeatureRef : public FeatureRef {
public:
    OptionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_OPTION; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // A value that does not belong to the feature is ignored by the store.
    void SetValue(const ValueId& value);
    // Writes the value the capabilities manager has for that text (creating it when the feature
    // allows run-time values) and returns it.
    ValueId SetValue(const CKString& text);

    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(ValueId& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    // The stored value when it is specified; the unspecified value (5001) otherwise.
    ValueId GetValue() const;
    bool GetDefaultValue(ValueId& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    ValueId GetDefaultValue() const;
    std::unique_ptr<const OptionCapability> GetOptionCapabilities() const;
};

}  // namespace pdcore
