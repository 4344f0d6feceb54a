/*
 * Reads and writes a feature that holds a text. Reads take the stored text through
 * featurerefs::ReadStoredValue and fall back to a stored default attribute. Unlike the option,
 * range and resolution references, the default here never consults the capabilities: with no
 * stored default it is an empty CKString. GetStringCapabilities is offered to callers but is not
 * used by any method here.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/StringCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

StringFeatureRef::StringFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> StringFeatureRef::Clone() const {
    return std::make_unique<StringFeatureRef>(*this);
}

void StringFeatureRef::SetValue(const CKString& value) {
    Write([&](Settings& settings) { settings.SetStringValue(GetFeatureIdWithContextRef(), value); });
}

bool StringFeatureRef::GetValue(CKString& value, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The first lambda is the typed read; the second copies the text out of a StringValue that the
    // helper supplies.
    const auto result = featurerefs::ReadStoredValue<StringValue>(
        settings, path, "Settings::GetStringValue", [&] { return settings.GetStringValue(path, value); },
        [&](const StringValue& stored) { value = stored.GetValue(); });
    // A missing text is replaced by the default, which may be the empty string, and is still
    // reported as not specified.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(value, assert);
    return result == Settings::READ_SPECIFIED;
}

bool StringFeatureRef::GetDefaultValue(CKString& value, UnsupportedFeatureAssertEnum) const {
    // A stored default attribute supplies the text and its own specified flag.
    if (const auto specified = featurerefs::TakeDefaultValue<StringValue>(
            FindDefaultAttributeValue(), "StringFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const StringValue& stored) { value = stored.GetValue(); })) {
        return *specified;
    }
    // There is no capabilities step, so whether or not the feature is supported, the fallback is
    // always empty and unspecified.
    value = CKString();
    return false;
}

std::unique_ptr<AttributeValue> StringFeatureRef::GetDefaultAttributeValue() const {
    CKString value;
    const bool specified = GetDefaultValue(value);
    // The flag separates a stored default text from the empty fallback.
    auto result = std::make_unique<StringValue>(value);
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const StringCapability> StringFeatureRef::GetStringCapabilities() const {
    return MakeCapabilities<StringCapability>();
}

}  // namespace pdcore
