/*
 * Reads and writes a feature that holds a range of Dimension values, that is, a lower and an upper
 * length. Reading follows the shared order: the stored value, then a stored default attribute,
 * then the range the capabilities state. The bounds are passed as two Dimension out-parameters and
 * combined into a RangeOfDimension only when a default attribute is built for callers of
 * GetDefaultAttributeValue.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeOfDimensionFeatureRef.h"

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeOfDimensionCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

RangeOfDimensionFeatureRef::RangeOfDimensionFeatureRef(const FeatureRefComponents& components,
                                                       const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> RangeOfDimensionFeatureRef::Clone() const {
    return std::make_unique<RangeOfDimensionFeatureRef>(*this);
}

void RangeOfDimensionFeatureRef::SetValue(const Dimension& lower, const Dimension& upper) {
    // Both bounds are handed to the settings in one call, so the pair is written together.
    Write([&](Settings& settings) { settings.SetDimensionRangeValues(GetFeatureIdWithContextRef(), lower, upper); });
}

bool RangeOfDimensionFeatureRef::GetValue(Dimension& lower, Dimension& upper,
                                          UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The first lambda is the typed read; the second copies both bounds from a
    // RangeOfDimensionValue that the helper supplies.
    const auto result = featurerefs::ReadStoredValue<RangeOfDimensionValue>(
        settings, path, "Settings::GetDimensionRangeValues",
        [&] { return settings.GetDimensionRangeValues(path, lower, upper); },
        [&](const RangeOfDimensionValue& stored) {
            lower = stored.GetValue().GetLowerBound();
            upper = stored.GetValue().GetUpperBound();
        });
    // A missing value is filled from the default, yet the result is still false, because only
    // READ_SPECIFIED counts as set.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(lower, upper, assert);
    return result == Settings::READ_SPECIFIED;
}

bool RangeOfDimensionFeatureRef::GetDefaultValue(Dimension& lower, Dimension& upper,
                                                 UnsupportedFeatureAssertEnum) const {
    // A stored default attribute, when the helper finds one, supplies both bounds and its own
    // specified flag.
    if (const auto specified = featurerefs::TakeDefaultValue<RangeOfDimensionValue>(
            FindDefaultAttributeValue(), "RangeOfDimensionFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const RangeOfDimensionValue& stored) {
                lower = stored.GetValue().GetLowerBound();
                upper = stored.GetValue().GetUpperBound();
            })) {
        return *specified;
    }
    // Default-constructed Dimensions are the result for an unsupported feature. A supported
    // feature's capabilities overwrite both of them.
    lower = Dimension();
    upper = Dimension();
    if (IsSupported()) GetRangeOfDimensionCapabilities()->GetRangeValues(lower, upper);
    return false;
}

std::unique_ptr<AttributeValue> RangeOfDimensionFeatureRef::GetDefaultAttributeValue() const {
    Dimension lower;
    Dimension upper;
    const bool specified = GetDefaultValue(lower, upper);
    // The flag marks whether the range came from a stored default or from the fallback.
    auto result = std::make_unique<RangeOfDimensionValue>(RangeOfDimension(lower, upper));
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const RangeOfDimensionCapability> RangeOfDimensionFeatureRef::GetRangeOfDimensionCapabilities() const {
    return MakeCapabilities<RangeOfDimensionCapability>();
}

}  // namespace pdcore
