/*
 * Reads and writes one integer feature in the current settings, and presents the same integer as a
 * length in whole micrometres. Writes go through the base class's Write with the store's integer
 * setter. Reads go through the shared stored-value reader and bring in GetDefaultValue only when
 * nothing is stored. The dimension forms wrap the integer forms, so a length written with
 * SetDimensionValue reads back as its rounded micrometre count.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"

#include <cmath>
#include <limits>

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

IntegerFeatureRef::IntegerFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> IntegerFeatureRef::Clone() const {
    return std::make_unique<IntegerFeatureRef>(*this);
}

void IntegerFeatureRef::SetValue(std::int32_t value) {
    Write([&](Settings& settings) { settings.SetIntegerValue(GetFeatureIdWithContextRef(), value); });
}

// Worked values: 2.5 µm gives floor(2.999999) = 2, 2.6 µm gives floor(3.099999) = 3, and -1.5 µm
// gives floor(-1.000001) = -2.
std::int32_t IntegerFeatureRef::RoundToMicrometers(const Dimension& value) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    const double rounded = std::floor(value.GetValueIn(Dimension::UNITS_MICROMETERS) + 0.499999);
    // Converting a length outside the integer range (or not a number) would be undefined.
    if (std::isnan(rounded)) return 0;
    // Both int32 limits are exact in a double, so a rounded value equal to a limit comes back as
    // that limit from either branch.
    if (rounded <= kLowest) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= kHighest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

void IntegerFeatureRef::SetDimensionValue(const Dimension& value) {
    SetValue(RoundToMicrometers(value));
}

bool IntegerFeatureRef::GetValue(std::int32_t& value, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    const auto result = featurerefs::ReadStoredValue<IntegerValue>(
        settings, path, "Settings::GetIntegerValue", [&] { return settings.GetIntegerValue(path, value); },
        [&](const IntegerValue& stored) { value = stored.GetValue(); });
    // Only READ_NOT_STORED brings in the default. The flag is true only for READ_SPECIFIED, so
    // both a default and an unspecified stored value come back with false.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(value, assert);
    return result == Settings::READ_SPECIFIED;
}

bool IntegerFeatureRef::GetDimensionValue(Dimension& value, UnsupportedFeatureAssertEnum assert) const {
    std::int32_t micrometers = 0;
    const bool specified = GetValue(micrometers, assert);
    // The integer is taken as micrometres, so a stored 1500 reads back as a 1500 µm length.
    value = Dimension(micrometers, Dimension::UNITS_MICROMETERS);
    return specified;
}

bool IntegerFeatureRef::GetDefaultValue(std::int32_t& value, UnsupportedFeatureAssertEnum) const {
    // When a stored default is found, its value is taken and that default's own specified flag is
    // returned unchanged.
    if (const auto specified = featurerefs::TakeDefaultValue<IntegerValue>(
            FindDefaultAttributeValue(), "IntegerFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const IntegerValue& stored) { value = stored.GetValue(); })) {
        return *specified;
    }
    value = 0;
    // Without a stored default, the fallback is kept inside the supported range. For range 5..100,
    // which excludes 0, the value becomes 5. For -20..-5 it becomes -20. For -10..10, 0 stays.
    if (IsSupported()) {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        GetRangeCapabilities()->GetRangeValues(lower, upper);
        if (lower > 0 || upper < 0) value = lower;
    }
    // A computed fallback is never reported as specified.
    return false;
}

bool IntegerFeatureRef::GetDefaultDimensionValue(Dimension& value, UnsupportedFeatureAssertEnum assert) const {
    std::int32_t micrometers = 0;
    const bool specified = GetDefaultValue(micrometers, assert);
    value = Dimension(micrometers, Dimension::UNITS_MICROMETERS);
    return specified;
}

std::unique_ptr<AttributeValue> IntegerFeatureRef::GetDefaultAttributeValue() const {
    std::int32_t value = 0;
    const bool specified = GetDefaultValue(value);
    auto result = std::make_unique<IntegerValue>(value);
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const RangeCapability> IntegerFeatureRef::GetRangeCapabilities() const {
    return MakeCapabilities<RangeCapability>();
}

}  // namespace pdcore
