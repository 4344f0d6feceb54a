/*
 * Reads and writes a feature that holds a resolution made of a cross-feed value, a feed value and
 * units. The integer overloads only pack or unpack a Resolution and delegate to the Resolution
 * overloads, so both forms share one write path and one read path. Reads take the stored value
 * when it exists; otherwise they use a stored default attribute, then the first resolution the
 * capabilities list, and otherwise a default-constructed Resolution.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/ResolutionFeatureRef.h"

#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ResolutionCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefReads.h"

namespace pdcore {

ResolutionFeatureRef::ResolutionFeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> ResolutionFeatureRef::Clone() const {
    return std::make_unique<ResolutionFeatureRef>(*this);
}

void ResolutionFeatureRef::SetValue(const Resolution& value) {
    Write([&](Settings& settings) { settings.SetResolutionValues(GetFeatureIdWithContextRef(), value); });
}

void ResolutionFeatureRef::SetValue(std::int32_t crossFeed, std::int32_t feed, std::int32_t units) {
    // Packing the three integers and reusing the Resolution writer means both SetValue forms store
    // identically.
    SetValue(Resolution(crossFeed, feed, units));
}

bool ResolutionFeatureRef::GetValue(Resolution& value, UnsupportedFeatureAssertEnum assert) const {
    const Settings& settings = GetCurrentSettingsRef();
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The first lambda is the typed read; the second copies the Resolution out of a
    // ResolutionValue that the helper supplies.
    const auto result = featurerefs::ReadStoredValue<ResolutionValue>(
        settings, path, "Settings::GetResolutionValues", [&] { return settings.GetResolutionValues(path, value); },
        [&](const ResolutionValue& stored) { value = stored.GetValue(); });
    // Only the not-stored result is replaced by the default, and such a value is still reported as
    // not specified.
    if (result == Settings::READ_NOT_STORED) GetDefaultValue(value, assert);
    return result == Settings::READ_SPECIFIED;
}

bool ResolutionFeatureRef::GetValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                                    UnsupportedFeatureAssertEnum assert) const {
    Resolution value;
    // The assert mode is passed on unchanged. For example, a Resolution(300, 600, u) yields
    // crossFeed 300, feed 600 and units u, and the same flag is returned.
    const bool specified = GetValue(value, assert);
    crossFeed = value.GetCrossFeedValue();
    feed = value.GetFeedValue();
    units = value.GetUnits();
    return specified;
}

bool ResolutionFeatureRef::GetDefaultValue(Resolution& value, UnsupportedFeatureAssertEnum) const {
    // When a stored default attribute is found, its resolution and specified flag are used as they
    // are.
    if (const auto specified = featurerefs::TakeDefaultValue<ResolutionValue>(
            FindDefaultAttributeValue(), "ResolutionFeatureRef::GetDefaultValue", GetFeatureIdWithContextRef(),
            [&](const ResolutionValue& stored) { value = stored.GetValue(); })) {
        return *specified;
    }
    // The default-constructed Resolution remains when the feature is unsupported or lists no
    // values; otherwise the first listed resolution, at index 0, replaces it.
    value = Resolution();
    if (IsSupported()) {
        const auto capabilities = GetResolutionCapabilities();
        if (capabilities->GetNumberOfValues() > 0) value = capabilities->GetResolutionByIndex(0);
    }
    return false;
}

bool ResolutionFeatureRef::GetDefaultValue(std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                                           UnsupportedFeatureAssertEnum assert) const {
    Resolution value;
    // This unpacks the same way as the integer GetValue, so both integer forms report fields in
    // the same order.
    const bool specified = GetDefaultValue(value, assert);
    crossFeed = value.GetCrossFeedValue();
    feed = value.GetFeedValue();
    units = value.GetUnits();
    return specified;
}

std::unique_ptr<AttributeValue> ResolutionFeatureRef::GetDefaultAttributeValue() const {
    Resolution value;
    const bool specified = GetDefaultValue(value);
    auto result = std::make_unique<ResolutionValue>(value);
    result->SetIsSpecified(specified);
    return result;
}

std::unique_ptr<const ResolutionCapability> ResolutionFeatureRef::GetResolutionCapabilities() const {
    return MakeCapabilities<ResolutionCapability>();
}

}  // namespace pdcore
