/*
 * Reads and writes a feature that holds one option value. Writes pass a lambda to the inherited
 * Write, which hands it the settings to change. Reads go through featurerefs::ReadStoredValue and
 * fall back to GetDefaultValue only when nothing is stored. The default comes from a stored
 * default attribute first, then from the first option the capabilities list, and otherwise stays
 * VALUE_ANY.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"

#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

OptionFeatureRef::OptionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> OptionFeatureRef::Clone() const {
    return std::make_unique<OptionFeatureRef>(*this);
}

void OptionFeatureRef::SetValue(const ValueId& value) {
    Write([&](Settings& settings) { settings.SetOptionValue(GetFeatureIdWithContextRef(), value); });
}

ValueId OptionFeatureRef::SetValue(const CKString& text) {
    // The text is resolved before anything is written, so the id returned is the same id SetValue
    // stores.
    const ValueId value = GetCapabilitiesRef().GetValueIdForText(GetCapabilityPath(), text);
    SetValue(value);
    return value;
}

bool OptionFeatureRef::GetValue(ValueId& value, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The first lambda is the typed settings read; the second copies the id out of an OptionValue
    // that the helper supplies.
    const auto result = featurerefs::ReadStoredValue<OptionValue>(
        settings, path, "Settings::GetOptionValue", [&] { return settings.GetOptionValue(path, value); },
        [&](const OptionValue& stored) { value = stored.GetValueIdValue(); });
    // Only the not-stored result pulls in the default. An unspecified stored value is left as
    // read, and both cases return false.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(value, assert);
    return result == Settings::READ_SPECIFIED;
}

ValueId OptionFeatureRef::GetValue() const {
    ValueId value;
    // Example: nothing is stored and the default is option X. GetValue(value) fills in X but
    // returns false, so this returns VALUE_ANY, not X.
    return GetValue(value) ? value : ValueId(DataModelIds::VALUE_ANY);
}

bool OptionFeatureRef::GetDefaultValue(ValueId& value, UnsupportedFeatureAssertEnum) const {
    // A stored default attribute wins, and its own specified flag is returned.
    if (const auto specified = featurerefs::TakeDefaultValue<OptionValue>(
            FindDefaultAttributeValue(), "OptionFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const OptionValue& stored) { value = stored.GetValueIdValue(); })) {
        return *specified;
    }
    // VALUE_ANY stays when the feature is unsupported or its capabilities list no values;
    // otherwise index 0 replaces it. This path always returns false.
    value = ValueId(DataModelIds::VALUE_ANY);
    if (IsSupported()) {
        const auto capabilities = GetOptionCapabilities();
        if (capabilities->GetNumberOfValues() > 0) value = capabilities->GetOptionWithState(0).GetValueId();
    }
    return false;
}

ValueId OptionFeatureRef::GetDefaultValue() const {
    ValueId value;
    GetDefaultValue(value);
    return value;
}

std::unique_ptr<AttributeValue> OptionFeatureRef::GetDefaultAttributeValue() const {
    ValueId value;
    const bool specified = GetDefaultValue(value);
    auto result = std::make_unique<OptionValue>(value);
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const OptionCapability> OptionFeatureRef::GetOptionCapabilities() const {
    return MakeCapabilities<OptionCapability>();
}

}  // namespace pdcore
