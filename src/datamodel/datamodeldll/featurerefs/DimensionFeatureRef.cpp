/*
 * Gives typed length access to one feature path, following the same read, default and write path
 * as the other typed references. The difference is its fallback when no default is stored: the
 * lower bound of the capability range. That range is read through GetRangeOfDimensionCapabilities
 * at the capability path, so list items use their list's range.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeOfDimensionCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

DimensionFeatureRef::DimensionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> DimensionFeatureRef::Clone() const {
    // The copy shares the components and path, so it addresses the same store.
    return std::make_unique<DimensionFeatureRef>(*this);
}

void DimensionFeatureRef::SetValue(const Dimension& value) {
    Write([&](Settings& settings) { settings.SetDimensionValue(GetFeatureIdWithContextRef(), value); });
}

bool DimensionFeatureRef::GetValue(Dimension& value, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // A stored list of dimensions yields its first item, and an empty list counts as nothing
    // stored; any other stored value goes through the store's own GetDimensionValue.
    const auto result = featurerefs::ReadStoredValue<DimensionValue>(
        settings, path, "Settings::GetDimensionValue", [&] { return settings.GetDimensionValue(path, value); },
        [&](const DimensionValue& stored) { value = stored.GetValue(); });
    // Only a missing value falls back to the default. A stored unspecified value is returned as
    // stored, and the default's specified flag is not passed on.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(value, assert);
    return result == Settings::READ_SPECIFIED;
}

bool DimensionFeatureRef::GetDefaultValue(Dimension& value, UnsupportedFeatureAssertEnum) const {
    // Empty when no default exists or it is an empty list; a default of another value class
    // throws.
    if (const auto specified = featurerefs::TakeDefaultValue<DimensionValue>(
            FindDefaultAttributeValue(), "DimensionFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const DimensionValue& stored) { value = stored.GetValue(); })) {
        return *specified;
    }
    // Starts as a zero length. For a supported feature, GetRangeValues overwrites it with the
    // lower bound, and the upper bound goes into a local that is dropped. A computed default is
    // never reported as specified.
    value = Dimension();
    if (IsSupported()) {
        Dimension upper;
        GetRangeOfDimensionCapabilities()->GetRangeValues(value, upper);
    }
    return false;
}

std::unique_ptr<AttributeValue> DimensionFeatureRef::GetDefaultAttributeValue() const {
    Dimension value;
    const bool specified = GetDefaultValue(value);
    // The specified flag travels with the value so SetToDefaultValue can store an unspecified
    // default unspecified.
    auto result = std::make_unique<DimensionValue>(value);
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const RangeOfDimensionCapability> DimensionFeatureRef::GetRangeOfDimensionCapabilities() const {
    return MakeCapabilities<RangeOfDimensionCapability>();
}

}  // namespace pdcore
