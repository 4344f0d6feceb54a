#pragma once

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class StringCapability;

// A feature holding a text. Nothing stored: the default; no default: empty text.
class StringFeatureRef : public FeatureRef {
public:
    StringFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_STRING; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    void SetValue(const CKString& value);
    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(CKString& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(CKString& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const StringCapability> GetStringCapabilities() const;
};

}  // namespace pdcore
