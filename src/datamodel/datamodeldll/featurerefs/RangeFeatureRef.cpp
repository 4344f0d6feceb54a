/*
 * Reads and writes a feature that holds an integer range. It uses the same chain as the other
 * feature references: the stored value, then a stored default, then the capabilities. The bounds
 * travel as two separate integers and are packed into a RangeOfInteger only when a default
 * attribute is built.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeFeatureRef.h"

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

RangeFeatureRef::RangeFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> RangeFeatureRef::Clone() const {
    return std::make_unique<RangeFeatureRef>(*this);
}

void RangeFeatureRef::SetValue(std::int32_t lower, std::int32_t upper) {
    Write([&](Settings& settings) { settings.SetRangeValues(GetFeatureIdWithContextRef(), lower, upper); });
}

bool RangeFeatureRef::GetValue(std::int32_t& lower, std::int32_t& upper, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The first lambda is the typed two-bound read; the second copies both bounds out of a
    // RangeOfIntegerValue that the helper supplies.
    const auto result = featurerefs::ReadStoredValue<RangeOfIntegerValue>(
        settings, path, "Settings::GetRangeValues", [&] { return settings.GetRangeValues(path, lower, upper); },
        [&](const RangeOfIntegerValue& stored) {
            lower = stored.GetValue().GetLowerBound();
            upper = stored.GetValue().GetUpperBound();
        });
    // Only the not-stored result is replaced by the default; the return value stays true only for
    // a specified stored range.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(lower, upper, assert);
    return result == Settings::READ_SPECIFIED;
}

bool RangeFeatureRef::GetDefaultValue(std::int32_t& lower, std::int32_t& upper, UnsupportedFeatureAssertEnum) const {
    // When the helper yields a flag, the lambda has already copied the stored default's bounds,
    // and that flag is returned.
    if (const auto specified = featurerefs::TakeDefaultValue<RangeOfIntegerValue>(
            FindDefaultAttributeValue(), "RangeFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const RangeOfIntegerValue& stored) {
                lower = stored.GetValue().GetLowerBound();
                upper = stored.GetValue().GetUpperBound();
            })) {
        return *specified;
    }
    // Both bounds start at 0, so an unsupported feature reports 0 to 0. A supported feature lets
    // its capabilities overwrite both bounds.
    lower = 0;
    upper = 0;
    if (IsSupported()) GetRangeCapabilities()->GetRangeValues(lower, upper);
    return false;
}

std::unique_ptr<AttributeValue> RangeFeatureRef::GetDefaultAttributeValue() const {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    const bool specified = GetDefaultValue(lower, upper);
    // The bounds are packed back into one range attribute, and the flag records whether they came
    // from a stored default.
    auto result = std::make_unique<RangeOfIntegerValue>(RangeOfInteger(lower, upper));
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const RangeCapability> RangeFeatureRef::GetRangeCapabilities() const {
    return MakeCapabilities<RangeCapability>();
}

}  // namespace pdcore
