/*
 * Converts between the data model's settings tree and the attribute-bytes list form. Export walks
 * m_settings depth first, mapping each attribute id and scalar value to its bytes counterpart and
 * nesting lists. It drops entries the filter rejects or whose specified state the filter's
 * unspecified policy excludes. Import stages into the working list of a SingleSettingsImportState.
 * Each bytes entry's id is resolved against this build's features, capabilities and values,
 * checked against the syntax its path expects, converted and placed. Entries that fail any check
 * are skipped silently rather than failing the import, and ImportSettings then commits the staged
 * state.
 */
#include "pdcore/datamodel/translators/AttributeBytesListTranslator.h"

#include <limits>

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

// Passed as the reporting function name when conversion throws.
constexpr const char* kConvertToId = "AttributeBytesListTranslator::ConvertToAttributeBytesId";
constexpr const char* kConvertToBytes = "AttributeBytesListTranslator::ConvertToAttributeBytes";

AttributeValueEnum SyntaxOfListKind(std::uint8_t kind) noexcept {
    // Any kind other than a list of attributes is treated as a list of values.
    return kind == AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES ? AVTE_LISTOFATTRIBUTES : AVTE_LISTOFVALUES;
}

// The feature whose values an option at this path takes (for a capability, its feature).
FeatureId FeatureOfPath(const SettingIdWithContext& path) {
    // A root path names no setting, so FEATURE_ROOT stands for it when resolving option values.
    if (path.IsRoot()) return FeatureId(FEATURE_ROOT);
    return FeatureId(path.GetSetting().GetFeatureEnum());
}

std::unique_ptr<FeatureId> ResolveFeature(std::int32_t feature) {
    // FEATURE_ANY and any number unknown to this build give null, which makes the caller skip the
    // entry.
    if (feature == FEATURE_ANY || !FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(feature))) return nullptr;
    return std::make_unique<FeatureId>(feature);
}

std::unique_ptr<FeatureId> ResolveFeature(const CKString& keyword) {
    // An empty keyword resolves to nothing rather than being looked up.
    if (keyword.IsEmpty() || !FeatureId::DoesFeatureIdExist(keyword)) return nullptr;
    return std::make_unique<FeatureId>(keyword);
}

std::unique_ptr<CapabilityId> ResolveCapability(const FeatureId* feature, std::int16_t type) {
    // If the feature failed to resolve, the capability fails too. CAPTYPE_ANY and type pairs
    // unknown for the feature are also rejected.
    if (feature == nullptr) return nullptr;
    const auto capabilityType = static_cast<CapabilityTypeEnum>(type);
    if (capabilityType == CAPTYPE_ANY ||
        !CapabilityId::DoesCapabilityIdExist(feature->GetFeatureEnum(), capabilityType)) {
        return nullptr;
    }
    return std::make_unique<CapabilityId>(feature->GetFeatureEnum(), capabilityType);
}

}  // namespace

AttributeBytesListTranslator::AttributeBytesListTranslator(std::unique_ptr<AttributeFilter> filter, Settings& settings)
    : AttributeTranslator(std::move(filter)), m_settings(settings) {}

AttributeBytesListTranslator::~AttributeBytesListTranslator() = default;

std::unique_ptr<ImportState> AttributeBytesListTranslator::CreateImportState(const AttributeFilter& filter) {
    // Staging always uses a SingleSettingsImportState over m_settings, and StageImport relies on
    // getting that type back.
    return std::make_unique<SingleSettingsImportState>(m_settings, filter);
}

std::optional<SettingIdWithContext> AttributeBytesListTranslator::GetUpdatedContextForAttribute(
    const SettingIdWithContext& parent, const AttributeId& id, bool isListValue) const {
    // An empty result means the attribute has no path in this context. Export and import both
    // treat that as "skip this entry".
    return AttributeTranslator::GetUpdatedContextForAttribute(parent, id, isListValue);
}

// ---- Export

AttributeBytesRawList AttributeBytesListTranslator::ExportSettings() const {
    // Export starts at the root with an empty context. The overall specified flag is not used at
    // the top level.
    NoteStep("* AttributeBytesListTranslator::ExportSettings()");
    AttributeBytesRawList list;
    bool anySpecified = false;
    ExportAttributeList(m_settings.GetListOfAttributes(), SettingIdWithContext(), list, anySpecified);
    if (Logger::IsEnabled(LogLevel::Trace)) list.Dump(true);
    return list;
}

void AttributeBytesListTranslator::ExportAttributeList(const ListValue& list, const SettingIdWithContext& parent,
                                                       AttributeBytesRawList& target, bool& anySpecified) const {
    for (const auto& element : list.GetElements()) ExportAttributeInstance(*element, parent, target, anySpecified);
}

void AttributeBytesListTranslator::ExportAttributeInstance(const Attribute& attribute,
                                                           const SettingIdWithContext& parent,
                                                           AttributeBytesRawList& target, bool& anySpecified) const {
    const AttributeFilter& filter = GetAttributeFilter();
    const AttributeFilter::UnspecifiedPolicyEnum policy = filter.GetUnspecifiedPolicy();
    const AttributeValue& value = attribute.GetAttributeValue();
    // A policy of E_ALLOW_ONLY_SPECIFIED drops an unspecified value at once, unless the filter
    // does no filtering at all.
    if (!value.IsSpecified() && !filter.IsNoFiltering() && policy == AttributeFilter::E_ALLOW_ONLY_SPECIFIED) return;

    const bool isList = value.IsList();
    auto path = GetUpdatedContextForAttribute(parent, attribute.GetAttributeId(), isList);
    // A rejected path skips the whole subtree beneath this attribute.
    if (!path || !IsSettingAllowed(*path, isList)) return;

    if (!isList) {
        // For scalars, an unspecified value is exported only under E_ALLOW_ANY_UNSPECIFIED.
        if (!value.IsSpecified() && policy != AttributeFilter::E_ALLOW_ANY_UNSPECIFIED) return;
        target.AddAttributeBytes(ConvertToAttributeBytesId(attribute.GetAttributeId()), ConvertToAttributeBytes(value));
        anySpecified = anySpecified || value.IsSpecified();
        return;
    }

    // Children are exported first into their own list. If none survive, the list itself is
    // dropped, even when it is specified.
    AttributeBytesRawList nested;
    bool childSpecified = false;
    ExportAttributeList(value.GetListValue(), *path, nested, childSpecified);
    if (nested.IsEmpty()) return;
    // A list is written when it is specified itself, or when the policy is
    // E_ALLOW_ANY_UNSPECIFIED. An unspecified list with a specified child is also written under
    // any policy other than E_ALLOW_ONLY_SPECIFIED.
    const bool write = value.IsSpecified() || policy == AttributeFilter::E_ALLOW_ANY_UNSPECIFIED ||
                       (childSpecified && policy != AttributeFilter::E_ALLOW_ONLY_SPECIFIED);
    if (!write) return;
    const std::uint8_t kind = value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES
                                  ? AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES
                                  : AttributeBytesListValue::KIND_LIST_OF_VALUES;
    target.AddAttributeBytes(ConvertToAttributeBytesId(attribute.GetAttributeId()),
                             std::make_unique<AttributeBytesListValue>(kind, std::move(nested), value.IsSpecified()));
    // The parent is told that something is specified if this list or any of its descendants is.
    anySpecified = anySpecified || value.IsSpecified() || childSpecified;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesListTranslator::ConvertToAttributeBytesId(const AttributeId& id) {
    switch (id.GetAttributeIdEnum()) {
        case AttributeId::AIDE_FEATURE: {
            const auto& feature = static_cast<const FeatureId&>(id);
            // A dynamically generated feature is written by its unique name, and a built-in one by
            // its enum. Capabilities and values follow the same rule.
            if (feature.IsDynamicallyGeneratedAttributeId()) {
                return std::make_unique<AttributeBytesNewFeatureId>(feature.GetUniqueName());
            }
            return std::make_unique<AttributeBytesFeatureId>(feature.GetFeatureEnum());
        }
        case AttributeId::AIDE_CAPABILITY: {
            const auto& capability = static_cast<const CapabilityId&>(id);
            const auto type = static_cast<std::int16_t>(capability.GetCapabilityTypeEnum());
            const FeatureId feature = capability.GetFeatureId();
            if (feature.IsDynamicallyGeneratedAttributeId()) {
                return std::make_unique<AttributeBytesNewCapabilityId>(feature.GetUniqueName(), type);
            }
            return std::make_unique<AttributeBytesCapabilityId>(feature.GetFeatureEnum(), type);
        }
        case AttributeId::AIDE_ITEM_ID:
            return std::make_unique<AttributeBytesListOfValuesItemId>(
                static_cast<const ListOfValuesItemId&>(id).GetItemIndex());
        case AttributeId::AIDE_VALUE: {
            const auto& value = static_cast<const ValueId&>(id);
            if (value.IsDynamicallyGeneratedAttributeId()) {
                return std::make_unique<AttributeBytesNewValueId>(value.GetValueName());
            }
            return std::make_unique<AttributeBytesValueId>(value.GetValueEnum());
        }
    }
    // Reached by any id kind the switch does not return for.
    PDCORE_THROW_FROM(ExceptionInappropriateAttributeId, kConvertToId,
                      SafeFormatString("no attribute-bytes form for %s", id.GetDumpDisplayString(false).c_str()));
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesListTranslator::ConvertToAttributeBytes(
    const AttributeValue& value) {
    const bool specified = value.IsSpecified();
    switch (value.GetAttributeValueType()) {
        case AVTE_OPTION: {
            const auto& option = static_cast<const OptionValue&>(value);
            // An option whose value is anything other than a value id has no bytes form and
            // throws.
            if (option.GetValue().GetAttributeIdEnum() != AttributeId::AIDE_VALUE) {
                PDCORE_THROW_FROM(ExceptionInappropriateAttributeId, kConvertToId,
                                  SafeFormatString("an option holding %s has no attribute-bytes form",
                                                   option.GetValue().GetDumpDisplayString(false).c_str()));
            }
            return std::make_unique<AttributeBytesOptionValue>(ConvertToAttributeBytesId(option.GetValue()), specified);
        }
        case AVTE_INTEGER:
            return std::make_unique<AttributeBytesIntegerValue>(static_cast<const IntegerValue&>(value).GetValue(),
                                                                specified);
        case AVTE_DIMENSION:
            return std::make_unique<AttributeBytesDimensionValue>(static_cast<const DimensionValue&>(value).GetValue(),
                                                                  specified);
        case AVTE_STRING:
            return std::make_unique<AttributeBytesStringValue>(static_cast<const StringValue&>(value).GetValue(),
                                                               specified);
        case AVTE_BOOLEAN:
            return std::make_unique<AttributeBytesBooleanValue>(static_cast<const BooleanValue&>(value).GetValue(),
                                                                specified);
        case AVTE_RANGEOFINTEGER: {
            const RangeOfInteger& range = static_cast<const RangeOfIntegerValue&>(value).GetValue();
            return std::make_unique<AttributeBytesRangeValue>(range.GetLowerBound(), range.GetUpperBound(), specified);
        }
        case AVTE_RANGEOFDIMENSION: {
            const RangeOfDimension& range = static_cast<const RangeOfDimensionValue&>(value).GetValue();
            return std::make_unique<AttributeBytesRangeOfDimensionValue>(range.GetLowerBound(), range.GetUpperBound(),
                                                                         specified);
        }
        case AVTE_RESOLUTION: {
            const Resolution& resolution = static_cast<const ResolutionValue&>(value).GetValue();
            // The format keeps units in 16 bits; a unit number outside them cannot be saved faithfully.
            if (resolution.GetUnits() < std::numeric_limits<std::int16_t>::min() ||
                resolution.GetUnits() > std::numeric_limits<std::int16_t>::max()) {
                PDCORE_THROW_FROM(ExceptionUnhandledSyntax, kConvertToBytes,
                                  SafeFormatString("resolution units %d do not fit the attribute-bytes form",
                                                   static_cast<int>(resolution.GetUnits())));
            }
            return std::make_unique<AttributeBytesResolutionValue>(
                resolution.GetCrossFeedValue(), resolution.GetFeedValue(),
                static_cast<std::int16_t>(resolution.GetUnits()), specified);
        }
        // Lists never reach this point from export, which handles them itself before calling for
        // scalars. Asking here directly throws.
        case AVTE_LISTOFVALUES:
        case AVTE_LISTOFATTRIBUTES:
            PDCORE_THROW_FROM(ExceptionAttributeValueTypeMismatch, kConvertToBytes,
                              SafeFormatString("%s is not a scalar value",
                                               GetAttributeValueEnumDebugString(value.GetAttributeValueType())));
        // Every syntax without a case falls through to the throw below.
        default:
            break;
    }
    PDCORE_THROW_FROM(ExceptionUnhandledSyntax, kConvertToBytes,
                      SafeFormatString("no attribute-bytes form for %s",
                                       GetAttributeValueEnumDebugString(value.GetAttributeValueType())));
}

// ---- Import

void AttributeBytesListTranslator::ImportSettings(const AttributeBytesList& list, ImportListOfValuesActionEnum action) {
    std::unique_ptr<ImportState> state = StageImport(list, action);
    // A null state means nothing was staged, so nothing is committed.
    if (state) CommitImport(*state);
}

std::unique_ptr<ImportState> AttributeBytesListTranslator::StageImport(const AttributeBytesList& list,
                                                                       ImportListOfValuesActionEnum action) {
    AppendContextErrorDisplay(
        SafeFormatString("* AttributeBytesListTranslator::ImportSettings(): Importing attributes with ListOfValues "
                         "Handling=%s",
                         GetDebugDisplayString(action)));
    // An unknown action throws before anything is staged.
    if (!IsValidAction(action)) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     SafeFormatString("unknown list-of-values handling %d", static_cast<int>(action)));
    }
    std::unique_ptr<ImportState> state = CreateImportState(GetAttributeFilter());
    auto* single = dynamic_cast<SingleSettingsImportState*>(state.get());
    // A state of any other type stages nothing and returns null.
    if (single == nullptr) return nullptr;
    // The destination is prepared for the action before the import. UnspecifyTheseParents runs
    // only after every entry has been placed.
    PrepareDestinationForImport(action, *single);
    ImportAttributeBytesList(list, single->GetWorkingList(), SettingIdWithContext(), AVTE_UNSPECIFIED, action, *single);
    UnspecifyTheseParents(*single);
    return state;
}

void AttributeBytesListTranslator::ImportAttributeBytesList(const AttributeBytesList& list, ListValue& target,
                                                            const SettingIdWithContext& parent,
                                                            AttributeValueEnum itemSyntax,
                                                            ImportListOfValuesActionEnum action,
                                                            SingleSettingsImportState& state) {
    for (const AttributeBytes& item : list) {
        ImportAttributeBytesInstance(item, target, parent, itemSyntax, action, state);
    }
}

void AttributeBytesListTranslator::ImportAttributeBytesInstance(const AttributeBytes& item, ListValue& target,
                                                                const SettingIdWithContext& parent,
                                                                AttributeValueEnum itemSyntax,
                                                                ImportListOfValuesActionEnum action,
                                                                SingleSettingsImportState& state) {
    // An id that does not resolve in this build drops the entry and everything beneath it.
    std::unique_ptr<AttributeId> id = ConvertToAttributeId(item.GetAttributeBytesId());
    if (!id) return;
    const bool intoListOfValues = target.GetAttributeValueType() == AVTE_LISTOFVALUES;
    const bool isItem = id->GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
    // Items belong in lists of values, settings in collections; anything else is damaged input.
    if (intoListOfValues != isItem) return;
    if (isItem) {
        // Imported items are appended: their place is where they land, not the number they carry.
        static_cast<ListOfValuesItemId&>(*id).SetItemIndex(static_cast<std::uint32_t>(target.GetNumberOfAttributes()));
    }

    const AttributeBytesValueBase& bytesValue = item.GetAttributeBytesValue();
    const auto* listValue = bytesValue.GetAs<AttributeBytesListValue>();
    const AttributeValueEnum given =
        listValue != nullptr ? SyntaxOfListKind(listValue->GetKindOfList()) : AVTE_UNSPECIFIED;
    // The path is computed with the list flag taken from the bytes, not from the setting, so a
    // list sent where a scalar is expected is judged as a list.
    auto path = GetUpdatedContextForAttribute(parent, *id, listValue != nullptr);
    if (!path || !IsSettingAllowed(*path, listValue != nullptr)) return;

    // Items take the syntax their parent passed down, and settings look theirs up by path. An
    // unknown syntax drops the entry.
    const AttributeValueEnum expected = isItem ? itemSyntax : GetExpectedSyntax(*path);
    if (expected == AVTE_UNSPECIFIED) return;

    if (listValue == nullptr) {
        // The conversion checks the bytes type against the expected syntax. A mismatch gives null
        // and the entry is dropped.
        std::unique_ptr<AttributeValue> value = ConvertToAttributeValue(bytesValue, expected, FeatureOfPath(*path));
        if (value) ImportNewAttribute(target, *path, *id, std::move(value), action, state);
        return;
    }
    // The list kind sent must fit what the path expects, or the list and its contents are skipped.
    if (!IsAcceptableSyntax(expected, given)) return;
    // The items of a list of values: the declared item syntax, or the setting's own syntax when a
    // scalar setting holds a list of its values.
    AttributeValueEnum childItemSyntax = AVTE_UNSPECIFIED;
    if (given == AVTE_LISTOFVALUES) {
        // Item 0 is only a probe for the item syntax of the list at this path. If that syntax is
        // unknown, the whole list is dropped.
        childItemSyntax =
            expected == AVTE_LISTOFVALUES
                ? GetExpectedSyntax(SettingIdWithContext(*path).PushListOfValuesItemId(ListOfValuesItemId(0)))
                : expected;
        if (childItemSyntax == AVTE_UNSPECIFIED) return;
    }

    if (isItem) {
        // An item that is itself a list is read whole, then placed (or dropped by a merge).
        std::unique_ptr<AttributeValue> built =
            BuildListValue(*listValue, given, childItemSyntax, *path, action, state);
        ImportNewAttribute(target, *path, *id, std::move(built), action, state);
        return;
    }
    // Because settings never go into lists of values, reaching this point means target is a
    // collection, so the cast holds.
    auto& collection = static_cast<ListOfAttributes&>(target);
    ListValue& child = GetOrCreateChildAttributeList(collection, static_cast<const SettingId&>(*id), given,
                                                     listValue->IsSpecified(), *path, state);
    ImportAttributeBytesList(listValue->GetList(), child, *path, childItemSyntax, action, state);
    // Applied after the children so the list's own specified flag from the bytes wins. A change to
    // the flag is recorded as a changed setting.
    if (child.IsSpecified() != listValue->IsSpecified()) {
        child.SetIsSpecified(listValue->IsSpecified());
        state.GetChangedSettings().InsertSetting(*path);
    }
    // Runs last, once the list's children and flag are final.
    ProcessListValueSpecifiedState(child, *path, state);
}

std::unique_ptr<AttributeValue> AttributeBytesListTranslator::BuildListValue(
    const AttributeBytesListValue& value, AttributeValueEnum listSyntax, AttributeValueEnum itemSyntax,
    const SettingIdWithContext& path, ImportListOfValuesActionEnum action, SingleSettingsImportState& state) {
    // An empty list of the given syntax is created, and the children are imported straight into
    // it.
    std::unique_ptr<AttributeValue> built = AttributeValueFactory::CreateAttributeValue(listSyntax);
    ImportAttributeBytesList(value.GetList(), built->GetListValue(), path, itemSyntax, action, state);
    built->SetIsSpecified(value.IsSpecified());
    // An empty list of values is always left unspecified, whatever the bytes said. A list of
    // attributes keeps its flag.
    if (listSyntax == AVTE_LISTOFVALUES && built->GetListValue().IsEmpty()) built->SetIsSpecified(false);
    return built;
}

std::unique_ptr<AttributeId> AttributeBytesListTranslator::ConvertToAttributeId(const AttributeBytesIdBase& id) {
    // Value ids only occur inside options and are resolved by ConvertToOptionAttributeId, so here
    // they give null.
    switch (id.GetIdType()) {
        case AttributeBytesIdType::FeatureId:
            return ResolveFeature(static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId());
        case AttributeBytesIdType::NewFeatureId:
            return ResolveFeature(static_cast<const AttributeBytesNewFeatureId&>(id).GetNewFeatureId());
        case AttributeBytesIdType::CapabilityId: {
            const auto& capability = static_cast<const AttributeBytesCapabilityId&>(id);
            const auto feature = ResolveFeature(capability.GetFeatureId());
            return ResolveCapability(feature.get(), capability.GetCapabilityTypeEnum());
        }
        case AttributeBytesIdType::NewCapabilityId: {
            const auto& capability = static_cast<const AttributeBytesNewCapabilityId&>(id);
            const auto feature = ResolveFeature(capability.GetNewFeatureId());
            return ResolveCapability(feature.get(), capability.GetCapabilityTypeEnum());
        }
        case AttributeBytesIdType::ListOfValuesItemId:
            // The carried index is taken as it stands; ImportAttributeBytesInstance replaces it
            // with the append position.
            return std::make_unique<ListOfValuesItemId>(
                static_cast<const AttributeBytesListOfValuesItemId&>(id).GetIndexValue());
        case AttributeBytesIdType::ValueId:
        case AttributeBytesIdType::NewValueId:
            break;  // a value names no setting
    }
    return nullptr;
}

std::unique_ptr<ValueId> AttributeBytesListTranslator::ConvertToOptionAttributeId(const AttributeBytesIdBase& id,
                                                                                  const FeatureId& feature) {
    try {
        // A known value enum must exist in this build. It is then accepted if it is a wildcard,
        // tied to no feature, or tied to this feature.
        if (const auto* known = id.GetAs<AttributeBytesValueId>()) {
            const auto value = static_cast<tagValueEnum>(known->GetValueId());
            if (!ValueId::DoesValueIdExist(value)) return nullptr;
            auto valueId = std::make_unique<ValueId>(value);
            // The same rule as a write: an option takes only values of its feature.
            if (!valueId->IsWildcard() && !valueId->IsAssociatedWithAnyFeature() &&
                !valueId->IsAssociatedWithThisFeature(feature)) {
                return nullptr;
            }
            return valueId;
        }
        if (const auto* named = id.GetAs<AttributeBytesNewValueId>()) {
            const CKString& keyword = named->GetNewValueId();
            if (keyword.IsEmpty()) return nullptr;
            // An existing value of the feature is used first. A new value is created only if the
            // feature allows dynamically generated values.
            if (ValueId::DoesValueIdExist(feature, keyword)) return std::make_unique<ValueId>(feature, keyword);
            if (!feature.AreDynamicallyGeneratedValuesAllowed()) return nullptr;
            return std::make_unique<ValueId>(ValueId::CreateNewValue(feature, keyword));
        }
    } catch (const ExceptionUnknownKeyRequest&) {
        // The feature is not in this build's dictionaries: nothing to resolve against.
    }
    // Reached for other id types and after the exception is caught.
    return nullptr;
}

std::unique_ptr<AttributeValue> AttributeBytesListTranslator::ConvertToAttributeValue(
    const AttributeBytesValueBase& value, AttributeValueEnum expected, const FeatureId& feature) {
    std::unique_ptr<AttributeValue> result;
    // Each bytes type is accepted only when it is exactly the expected syntax, with no conversion
    // between types. Integer bytes at a dimension setting, for example, give null and the entry is
    // dropped.
    switch (value.GetValueType()) {
        case AttributeBytesValueType::Option: {
            if (expected != AVTE_OPTION) return nullptr;
            auto valueId =
                ConvertToOptionAttributeId(static_cast<const AttributeBytesOptionValue&>(value).GetValueId(), feature);
            if (!valueId) return nullptr;
            result = std::make_unique<OptionValue>(std::move(valueId));
            break;
        }
        case AttributeBytesValueType::Integer:
            if (expected != AVTE_INTEGER) return nullptr;
            result = std::make_unique<IntegerValue>(static_cast<const AttributeBytesIntegerValue&>(value).GetValue());
            break;
        case AttributeBytesValueType::Dimension:
            if (expected != AVTE_DIMENSION) return nullptr;
            result =
                std::make_unique<DimensionValue>(static_cast<const AttributeBytesDimensionValue&>(value).GetValue());
            break;
        case AttributeBytesValueType::String:
            if (expected != AVTE_STRING) return nullptr;
            result = std::make_unique<StringValue>(static_cast<const AttributeBytesStringValue&>(value).GetValue());
            break;
        case AttributeBytesValueType::Boolean:
            if (expected != AVTE_BOOLEAN) return nullptr;
            result = std::make_unique<BooleanValue>(static_cast<const AttributeBytesBooleanValue&>(value).GetValue());
            break;
        case AttributeBytesValueType::Range: {
            if (expected != AVTE_RANGEOFINTEGER) return nullptr;
            const auto& range = static_cast<const AttributeBytesRangeValue&>(value);
            result =
                std::make_unique<RangeOfIntegerValue>(RangeOfInteger(range.GetLowerBound(), range.GetUpperBound()));
            break;
        }
        case AttributeBytesValueType::RangeOfDimension: {
            if (expected != AVTE_RANGEOFDIMENSION) return nullptr;
            const auto& range = static_cast<const AttributeBytesRangeOfDimensionValue&>(value);
            result =
                std::make_unique<RangeOfDimensionValue>(RangeOfDimension(range.GetLowerBound(), range.GetUpperBound()));
            break;
        }
        case AttributeBytesValueType::Resolution: {
            if (expected != AVTE_RESOLUTION) return nullptr;
            const auto& resolution = static_cast<const AttributeBytesResolutionValue&>(value);
            result = std::make_unique<ResolutionValue>(
                Resolution(resolution.GetCrossFeed(), resolution.GetFeedDirection(), resolution.GetUnits()));
            break;
        }
        case AttributeBytesValueType::List:
            return nullptr;  // lists are read by ImportAttributeBytesInstance
    }
    // The specified flag is carried over from the bytes on every successful conversion.
    if (result) result->SetIsSpecified(value.IsSpecified());
    return result;
}

}  // namespace pdcore
