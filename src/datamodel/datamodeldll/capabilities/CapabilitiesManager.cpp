/*
 * Reads and writes the capability values of feature paths in one settings store, each capability
 * type being kept as a single typed value or a list of typed items. Getters clear or leave their
 * outputs and return false when nothing of the expected kind is stored. Adders read the current
 * list, change it and write it back. The manager also creates features and values at run time, and
 * decides whether a feature is supported by walking up its contexts. Its policies are handed both
 * to the store and to the capability nodes it creates.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"

#include <algorithm>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CreateCapabilitiesNode.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// The record keeps a pointer to the policies, so the policies must outlive the store built from
// it.
SettingsConstructionRecord MakeRecord(FeatureChangeObserverManager* observerManager,
                                      const IAttributeFilterCreator* filterCreator, const FeaturePolicies* policies) {
    SettingsConstructionRecord record;
    record.instance = SETTINGS_CAPABILITIES;
    record.observerManager = observerManager;
    record.filterCreator = filterCreator;
    record.featurePolicies = policies;
    record.flag6 = true;
    record.contexts = IOECONTEXT_INCLUSIVE;
    record.flag8 = true;
    record.flag9 = false;
    record.defaultKind = DEFAULT_SETTINGS_ACTIVE;
    return record;
}

template <typename Item>
bool ContainsEnum(const std::vector<Item>& items, const Item& wanted) {
    // A linear scan using operator== of the item type.
    return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item == wanted; });
}

template <typename Value, typename Item>
std::vector<std::unique_ptr<AttributeValue>> MakeItems(const std::vector<Item>& items) {
    // Each item is wrapped in its attribute value type, and the vector owns the results.
    std::vector<std::unique_ptr<AttributeValue>> values;
    values.reserve(items.size());
    for (const Item& item : items) values.push_back(std::make_unique<Value>(item));
    return values;
}

}  // namespace

// The store gets the address of this object's own m_policies through MakeRecord.
CapabilitiesManager::CapabilitiesManager(DataModelModeEnum mode, bool readOnly,
                                         FeatureChangeObserverManager* observerManager,
                                         const IAttributeFilterCreator* filterCreator)
    : m_policies(mode), m_readOnly(readOnly), m_store(MakeRecord(observerManager, filterCreator, &m_policies)) {}

CapabilitiesManager::~CapabilitiesManager() = default;

std::unique_ptr<CapabilitiesNode> CapabilitiesManager::CreateCapabilitiesNode(const FeatureIdWithContext& feature,
                                                                              const StateInfoManager* stateInfo) const {
    // The pdcore:: qualifier calls the free factory function instead of this member of the same
    // name.
    return pdcore::CreateCapabilitiesNode(feature, m_policies, *this, stateInfo);
}

bool CapabilitiesManager::IsFeatureRequired(const FeatureIdWithContext& feature,
                                            const FeaturePolicies& policies) const {
    // The root and wildcard features are never required. A feature that may be required counts as
    // required only when the required-features list of its parent context names it.
    if (feature.IsRoot()) return false;
    const FeatureId& id = feature.GetFeatureId();
    if (id.ContainsWildcard()) return false;
    const RequiredEnum required = policies.GetRequiredEnum(id);
    if (required == RE_ALWAYS_REQUIRED) return true;
    if (required != RE_MAY_BE_REQUIRED) return false;
    std::vector<FeatureId> listed;
    return GetRequiredFeatures(feature.GetContext(), listed) && ContainsEnum(listed, id);
}

// Reads

bool CapabilitiesManager::ReadFeatureList(const FeatureIdWithContext& feature, CapabilityTypeEnum type,
                                          const char* function, std::vector<FeatureId>& features) const {
    // The output is cleared first, so it is empty when nothing is stored.
    features.clear();
    std::vector<const AttributeValue*> items;
    // Items are requested as AVTE_OPTION and read back as OptionValue holding feature ids.
    if (!m_store.ReadItems(feature, type, AVTE_OPTION, function, items)) return false;
    for (const AttributeValue* item : items) {
        features.push_back(static_cast<const OptionValue&>(*item).GetFeatureIdValue());
    }
    return true;
}

bool CapabilitiesManager::ReadRanges(const FeatureIdWithContext& feature, CapabilityTypeEnum type, const char* function,
                                     std::vector<RangeOfInteger>& ranges) const {
    ranges.clear();
    std::vector<const AttributeValue*> items;
    if (!m_store.ReadItems(feature, type, AVTE_RANGEOFINTEGER, function, items)) return false;
    for (const AttributeValue* item : items)
        ranges.push_back(static_cast<const RangeOfIntegerValue&>(*item).GetValue());
    return true;
}

bool CapabilitiesManager::GetSupportedValues(const FeatureIdWithContext& feature, std::vector<ValueId>& values) const {
    values.clear();
    std::vector<const AttributeValue*> items;
    if (!m_store.ReadItems(feature, CAPTYPE_SUPPORTED_VALUES, AVTE_OPTION, "CapabilitiesManager::GetSupportedValues",
                           items)) {
        return false;
    }
    for (const AttributeValue* item : items) {
        values.push_back(static_cast<const OptionValue&>(*item).GetValueIdValue());
    }
    return true;
}

bool CapabilitiesManager::GetIntegerRanges(const FeatureIdWithContext& feature,
                                           std::vector<RangeOfInteger>& ranges) const {
    return ReadRanges(feature, CAPTYPE_INT_RANGE, "CapabilitiesManager::GetIntegerRanges", ranges);
}

bool CapabilitiesManager::GetIntegerRange(const FeatureIdWithContext& feature, std::int32_t& lower,
                                          std::int32_t& upper) const {
    std::vector<RangeOfInteger> ranges;
    // Only the first stored range is returned; an empty list counts as not stored.
    if (!ReadRanges(feature, CAPTYPE_INT_RANGE, "CapabilitiesManager::GetIntegerRange", ranges) || ranges.empty()) {
        return false;
    }
    lower = ranges.front().GetLowerBound();
    upper = ranges.front().GetUpperBound();
    return true;
}

bool CapabilitiesManager::GetDimensionRange(const FeatureIdWithContext& feature, Dimension& lower,
                                            Dimension& upper) const {
    std::vector<const AttributeValue*> items;
    if (!m_store.ReadItems(feature, CAPTYPE_DIMENSION_RANGE, AVTE_RANGEOFDIMENSION,
                           "CapabilitiesManager::GetDimensionRange", items) ||
        items.empty()) {
        return false;
    }
    const RangeOfDimension& range = static_cast<const RangeOfDimensionValue&>(*items.front()).GetValue();
    lower = range.GetLowerBound();
    upper = range.GetUpperBound();
    return true;
}

bool CapabilitiesManager::GetSupportedCharacters(const FeatureIdWithContext& feature, CKString& characters,
                                                 std::int32_t& minLength, std::int32_t& maxLength) const {
    std::vector<const AttributeValue*> items;
    // The length limits share the CAPTYPE_INT_RANGE slot of the same feature with GetIntegerRange,
    // since SetSupportedCharacters writes them through SetIntegerRange.
    const bool charactersStored = m_store.ReadItems(feature, CAPTYPE_SUPPORTED_CHARS, AVTE_STRING,
                                                    "CapabilitiesManager::GetSupportedCharacters", items);
    std::vector<RangeOfInteger> lengths;
    const bool lengthStored =
        ReadRanges(feature, CAPTYPE_INT_RANGE, "CapabilitiesManager::GetSupportedCharacters", lengths) &&
        !lengths.empty();
    // Either part on its own is enough; the part that is missing falls back to no characters, or
    // to lengths 0 to 1024.
    if (!charactersStored && !lengthStored) return false;
    characters = items.empty() ? CKString() : static_cast<const StringValue&>(*items.front()).GetValue();
    minLength = lengthStored ? lengths.front().GetLowerBound() : 0;
    maxLength = lengthStored ? lengths.front().GetUpperBound() : 1024;
    return true;
}

bool CapabilitiesManager::GetRequiredFeatures(const FeatureIdWithContext& collection,
                                              std::vector<FeatureId>& features) const {
    return ReadFeatureList(collection, CAPTYPE_REQUIRED_FEATURES, "CapabilitiesManager::GetRequiredFeatures", features);
}

bool CapabilitiesManager::GetUserDefinable(const FeatureIdWithContext& feature, bool& userDefinable) const {
    std::vector<const AttributeValue*> items;
    if (!m_store.ReadItems(feature, CAPTYPE_USER_DEFINABLE, AVTE_BOOLEAN, "CapabilitiesManager::GetUserDefinable",
                           items) ||
        items.empty()) {
        // On false the output keeps the value the caller had in it.
        return false;
    }
    userDefinable = static_cast<const BooleanValue&>(*items.front()).GetValue();
    return true;
}

bool CapabilitiesManager::GetIsSupported(const FeatureIdWithContext& feature, bool& supported) const {
    std::vector<const AttributeValue*> items;
    if (!m_store.ReadItems(feature, CAPTYPE_IS_SUPPORTED, AVTE_BOOLEAN, "CapabilitiesManager::GetIsSupported", items) ||
        items.empty()) {
        return false;
    }
    supported = static_cast<const BooleanValue&>(*items.front()).GetValue();
    return true;
}

bool CapabilitiesManager::GetSupportedFeatures(const FeatureIdWithContext& collection,
                                               std::vector<FeatureId>& features) const {
    return ReadFeatureList(collection, CAPTYPE_SUPPORTED_FEATURES, "CapabilitiesManager::GetSupportedFeatures",
                           features);
}

bool CapabilitiesManager::GetListOfRanges(const FeatureIdWithContext& feature,
                                          std::vector<RangeOfInteger>& ranges) const {
    return ReadRanges(feature, CAPTYPE_LIST_OF_RANGES, "CapabilitiesManager::GetListOfRanges", ranges);
}

bool CapabilitiesManager::GetSupportedResolutions(const FeatureIdWithContext& feature,
                                                  std::vector<Resolution>& resolutions) const {
    resolutions.clear();
    std::vector<const AttributeValue*> items;
    if (!m_store.ReadItems(feature, CAPTYPE_SUPPORTED_VALUES, AVTE_RESOLUTION,
                           "CapabilitiesManager::GetSupportedResolutions", items)) {
        return false;
    }
    for (const AttributeValue* item : items)
        resolutions.push_back(static_cast<const ResolutionValue&>(*item).GetValue());
    return true;
}

bool CapabilitiesManager::HasCapability(const FeatureIdWithContext& feature, CapabilityTypeEnum type) const {
    // True when any value of that type is stored, whatever its content.
    return m_store.Find(feature, type) != nullptr;
}

// Writes

void CapabilitiesManager::WriteFeatureList(const FeatureIdWithContext& feature, CapabilityTypeEnum type,
                                           const std::vector<FeatureId>& features) {
    std::vector<std::unique_ptr<AttributeValue>> items;
    items.reserve(features.size());
    // Each feature id is stored as an option item.
    for (const FeatureId& member : features) items.push_back(std::make_unique<OptionValue>(member));
    m_store.WriteList(feature, type, AVTE_OPTION, items);
}

void CapabilitiesManager::WriteRanges(const FeatureIdWithContext& feature, CapabilityTypeEnum type,
                                      const std::vector<RangeOfInteger>& ranges) {
    m_store.WriteList(feature, type, AVTE_RANGEOFINTEGER, MakeItems<RangeOfIntegerValue>(ranges));
}

void CapabilitiesManager::SetSupportedValues(const FeatureIdWithContext& feature, const std::vector<ValueId>& values) {
    std::vector<std::unique_ptr<AttributeValue>> items;
    items.reserve(values.size());
    for (const ValueId& value : values) items.push_back(std::make_unique<OptionValue>(value));
    m_store.WriteList(feature, CAPTYPE_SUPPORTED_VALUES, AVTE_OPTION, items);
}

bool CapabilitiesManager::AddSupportedValue(const FeatureIdWithContext& feature, const ValueId& value) {
    std::vector<ValueId> values;
    // The list is read, extended and written back whole.
    GetSupportedValues(feature, values);
    if (ContainsEnum(values, value)) return false;
    values.push_back(value);
    SetSupportedValues(feature, values);
    // The list is read again after the write to see whether the store kept the new value.
    GetSupportedValues(feature, values);
    return ContainsEnum(values, value);  // false when the value does not belong to the feature
}

bool CapabilitiesManager::RemoveSupportedValue(const FeatureIdWithContext& feature, const ValueId& value) {
    std::vector<ValueId> values;
    GetSupportedValues(feature, values);
    const auto found = std::find(values.begin(), values.end(), value);
    // Only the first matching value is removed; false when none matches.
    if (found == values.end()) return false;
    values.erase(found);
    SetSupportedValues(feature, values);
    return true;
}

void CapabilitiesManager::SetIntegerRanges(const FeatureIdWithContext& feature,
                                           const std::vector<RangeOfInteger>& ranges) {
    // One range is stored as the single value the vocabulary describes.
    if (ranges.size() == 1) {
        m_store.WriteValue(feature, CAPTYPE_INT_RANGE, RangeOfIntegerValue(ranges.front()));
    } else {
        // Zero ranges, or two or more, are written as a list, which may be empty.
        WriteRanges(feature, CAPTYPE_INT_RANGE, ranges);
    }
}

void CapabilitiesManager::SetIntegerRange(const FeatureIdWithContext& feature, std::int32_t lower, std::int32_t upper) {
    // Overwrites any list of ranges stored under CAPTYPE_INT_RANGE with this one range.
    m_store.WriteValue(feature, CAPTYPE_INT_RANGE, RangeOfIntegerValue(RangeOfInteger(lower, upper)));
}

void CapabilitiesManager::SetDimensionRange(const FeatureIdWithContext& feature, const Dimension& lower,
                                            const Dimension& upper) {
    m_store.WriteValue(feature, CAPTYPE_DIMENSION_RANGE, RangeOfDimensionValue(RangeOfDimension(lower, upper)));
}

void CapabilitiesManager::SetSupportedCharacters(const FeatureIdWithContext& feature, const CKString& characters,
                                                 std::int32_t minLength, std::int32_t maxLength) {
    m_store.WriteValue(feature, CAPTYPE_SUPPORTED_CHARS, StringValue(characters));
    // This also replaces the feature's integer range, which is where the length limits live.
    SetIntegerRange(feature, minLength, maxLength);
}

void CapabilitiesManager::SetRequiredFeatures(const FeatureIdWithContext& collection,
                                              const std::vector<FeatureId>& features) {
    WriteFeatureList(collection, CAPTYPE_REQUIRED_FEATURES, features);
}

void CapabilitiesManager::SetUserDefinable(const FeatureIdWithContext& feature, bool userDefinable) {
    m_store.WriteValue(feature, CAPTYPE_USER_DEFINABLE, BooleanValue(userDefinable));
}

void CapabilitiesManager::SetIsSupported(const FeatureIdWithContext& feature, bool supported) {
    m_store.WriteValue(feature, CAPTYPE_IS_SUPPORTED, BooleanValue(supported));
}

void CapabilitiesManager::SetSupportedFeatures(const FeatureIdWithContext& collection,
                                               const std::vector<FeatureId>& features) {
    WriteFeatureList(collection, CAPTYPE_SUPPORTED_FEATURES, features);
}

bool CapabilitiesManager::AddSupportedFeature(const FeatureIdWithContext& collection, const FeatureId& feature) {
    std::vector<FeatureId> features;
    GetSupportedFeatures(collection, features);
    // Unlike AddSupportedValue, the write is not read back; true means only that the feature was
    // not listed before.
    if (ContainsEnum(features, feature)) return false;
    features.push_back(feature);
    SetSupportedFeatures(collection, features);
    return true;
}

void CapabilitiesManager::SetListOfRanges(const FeatureIdWithContext& feature,
                                          const std::vector<RangeOfInteger>& ranges) {
    WriteRanges(feature, CAPTYPE_LIST_OF_RANGES, ranges);
}

void CapabilitiesManager::SetSupportedResolutions(const FeatureIdWithContext& feature,
                                                  const std::vector<Resolution>& resolutions) {
    // Resolutions use the same capability type as supported values, but as resolution items.
    m_store.WriteList(feature, CAPTYPE_SUPPORTED_VALUES, AVTE_RESOLUTION, MakeItems<ResolutionValue>(resolutions));
}

bool CapabilitiesManager::CopySupportedCharacters(const FeatureIdWithContext& source,
                                                  const FeatureIdWithContext& target) {
    CKString characters;
    std::int32_t minLength = 0;
    std::int32_t maxLength = 0;
    // When the source stores only characters, the fallback lengths 0 and 1024 are written to the
    // target as an explicit range.
    if (!GetSupportedCharacters(source, characters, minLength, maxLength)) return false;
    SetSupportedCharacters(target, characters, minLength, maxLength);
    return true;
}

bool CapabilitiesManager::CopyIsSupported(const FeatureIdWithContext& source, const FeatureIdWithContext& target) {
    bool supported = false;
    if (!GetIsSupported(source, supported)) return false;
    SetIsSupported(target, supported);
    return true;
}

bool CapabilitiesManager::RemoveCapability(const FeatureIdWithContext& feature, CapabilityTypeEnum type) {
    return m_store.Remove(feature, type);
}

// Run-time features and values

FeatureIdWithContext CapabilitiesManager::CreateDynamicallyGeneratedFeature(const FeatureIdWithContext& parent,
                                                                            const CKString& name,
                                                                            const FeatureProperties& properties,
                                                                            const CKString& displayString) {
    // The name labels the execution context for the duration of this call.
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("creating feature \"%s\"", name.c_str()));
    FeatureId feature;
    // An existing feature id with this name is reused; only a new one gets properties, a display
    // string and capability ids.
    if (FeatureId::DoesFeatureIdExist(name)) {
        feature = FeatureId(name);
    } else {
        feature = FeatureId::CreateNewFeature(name, properties, FeatureIdList(), FEATURE_ANY, displayString);
        CapabilityId::EnsureCapabilityIdsExistForFeature(feature);
    }
    // A parent that lists its members would otherwise count the new one as unsupported.
    std::vector<FeatureId> members;
    // The feature is added only to a parent that already keeps a member list. AddSupportedFeature
    // skips duplicates, so calling this twice does not list the feature twice.
    if (GetSupportedFeatures(parent, members)) AddSupportedFeature(parent, feature);
    FeatureIdWithContext path(parent);
    path.PushFeature(feature);
    return path;
}

ValueId CapabilitiesManager::CreateDynamicallyGeneratedValue(const FeatureIdWithContext& feature, const CKString& name,
                                                             const CKString& displayString) {
    const FeatureId& owner = feature.GetFeatureId();
    // An existing value of the same name is returned as it is; its display string is not changed.
    if (ValueId::DoesValueIdExist(owner, name)) return ValueId(owner, name);
    return ValueId::CreateNewValue(owner, name, displayString);
}

ValueId CapabilitiesManager::GetValueIdForText(const FeatureIdWithContext& feature, const CKString& text) {
    // Empty text maps to VALUE_ANY instead of being looked up.
    if (text.IsEmpty()) return ValueId(VALUE_ANY);
    return ValueId::GetValueIdForStringValue(feature.GetFeatureId(), text);
}

void CapabilitiesManager::ChangeValueDisplayString(const ValueId& value, const CKString& displayString) {
    // The change goes through the ValueId itself; the store is not written.
    value.ChangeAssociatedDisplayString(displayString);
}

// Contexts, support and policies

void CapabilitiesManager::GetSupportedContexts(const FeatureId& feature,
                                               std::vector<FeatureIdWithContext>& contexts) const {
    contexts.clear();
    // When a provider is set, its answer replaces the stated contexts entirely.
    if (m_contextsProvider) {
        m_contextsProvider(feature, contexts);
        return;
    }
    GetStatedSupportedContexts(feature, contexts);
}

void CapabilitiesManager::GetStatedSupportedContexts(const FeatureId& feature,
                                                     std::vector<FeatureIdWithContext>& contexts) const {
    contexts.clear();
    std::vector<FeatureIdWithContext> stated;
    m_store.CollectFeaturePaths(feature, stated);
    for (auto& path : stated) {
        // Stated paths whose feature or some ancestor is not supported are dropped.
        if (IsFeatureSupported(path)) contexts.push_back(std::move(path));
    }
}

bool CapabilitiesManager::IsFeatureSupported(const FeatureIdWithContext& feature) const {
    if (feature.IsRoot()) return true;
    bool supported = true;
    // Missing information counts as supported; only an explicit false, or a parent list that
    // leaves the feature out, rejects it. For /a/b: b must not be stated unsupported, a's member
    // list (if any) must name b, and a must itself pass the same test.
    if (GetIsSupported(feature, supported) && !supported) return false;
    const FeatureIdWithContext context = feature.GetContext();
    if (context.IsRoot()) return true;
    std::vector<FeatureId> members;
    if (GetSupportedFeatures(context, members) && !ContainsEnum(members, feature.GetFeatureId())) return false;
    return IsFeatureSupported(context);
}

bool CapabilitiesManager::IsExportJtmlCapable(const FeatureIdWithContext& feature) const {
    // Only the feature id is looked up in the policies; the context path plays no part.
    return m_policies.IsExportJtmlCapable(feature.GetFeatureId());
}

bool CapabilitiesManager::IsImportJtmlCapable(const FeatureIdWithContext& feature) const {
    return m_policies.IsImportJtmlCapable(feature.GetFeatureId());
}

}  // namespace pdcore
