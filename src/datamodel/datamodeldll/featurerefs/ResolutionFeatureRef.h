#pragma once

#include <cstdint>

#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"

namespace pdcore {

class ResolutionCapability;

// A feature holding a resolution (cross-feed value, feed value, units). Nothing stored: the
// default; no default: the first supported resolution, or 0, 0, 0 when the feature is not
// supported here or lists none.
class ResolutionFeatureRef : public FeatureRef {
public:
    ResolutionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_RESOLUTION; }
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    void SetValue(const Resolution& value);
    void SetValue(std::int32_t crossFeed, std::int32_t feed, std::int32_t units);
    // True for a specified value; false with the stored (unspecified) value, or with the default
    // when nothing is stored.
    bool GetValue(Resolution& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                  UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(Resolution& value, UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    bool GetDefaultValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                         UnsupportedFeatureAssertEnum assert = UFAE_DO_NOT_ASSERT) const;
    std::unique_ptr<const ResolutionCapability> GetResolutionCapabilities() const;
};

}  // namespace pdcore
