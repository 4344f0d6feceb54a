/*
 * Gives typed boolean access to one feature path. Writes go through the base class's Write
 * transaction; reads come from the current store through the shared featurerefs helpers, then fall
 * back to the stored default, then to false. GetDefaultAttributeValue wraps that default read in
 * an owned BooleanValue, which the base class's SetToDefaultValue writes back.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/BooleanCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

BooleanFeatureRef::BooleanFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> BooleanFeatureRef::Clone() const {
    // The copy shares the components and path, so it reads and writes the same store as the
    // original.
    return std::make_unique<BooleanFeatureRef>(*this);
}

void BooleanFeatureRef::SetValue(bool value) {
    Write([&](Settings& settings) { settings.SetBooleanValue(GetFeatureIdWithContextRef(), value); });
}

bool BooleanFeatureRef::GetValue(bool& value, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The store's own GetBooleanValue answers unless a list of values is stored at the path; then
    // the list's first item is taken, and an empty list counts as not stored.
    const auto result = featurerefs::ReadStoredValue<BooleanValue>(
        settings, path, "Settings::GetBooleanValue", [&] { return settings.GetBooleanValue(path, value); },
        [&](const BooleanValue& stored) { value = stored.GetValue(); });
    // Only READ_NOT_STORED falls back to the default. The default's specified flag is dropped, so
    // GetValue still returns false.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(value, assert);
    return result == Settings::READ_SPECIFIED;
}

bool BooleanFeatureRef::GetDefaultValue(bool& value, UnsupportedFeatureAssertEnum) const {
    // Empty when no default was found or the found default is an empty list; a default of another
    // value class throws.
    if (const auto specified = featurerefs::TakeDefaultValue<BooleanValue>(
            FindDefaultAttributeValue(), "BooleanFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const BooleanValue& stored) { value = stored.GetValue(); })) {
        return *specified;
    }
    // No default: false, reported as unspecified.
    value = false;
    return false;
}

std::unique_ptr<AttributeValue> BooleanFeatureRef::GetDefaultAttributeValue() const {
    bool value = false;
    const bool specified = GetDefaultValue(value);
    auto result = std::make_unique<BooleanValue>(value);
    // Keeping the flag lets SetToDefaultValue store an unspecified default as unspecified.
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const BooleanCapability> BooleanFeatureRef::GetBooleanCapabilities() const {
    return MakeCapabilities<BooleanCapability>();
}

}  // namespace pdcore
