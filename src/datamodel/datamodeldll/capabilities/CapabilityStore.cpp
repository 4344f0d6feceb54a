/*
 * Maps feature paths to capability paths, reads and writes capability values in one settings tree,
 * and searches that tree for where a feature has capabilities. Reads and removals go through
 * MakePath, which folds list item indices so each capability is kept once per general path. Writes
 * go through MakeWritablePath, which first adds a missing capability entry to the shared
 * capability dictionary. Lists are filtered and checked against the capability's item syntax
 * before the settings store takes them.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilityStore.h"

#include <algorithm>
#include <functional>

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilityEntries.h"
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

// Tells list item positions apart from setting and feature ids while walking paths.
bool IsItem(const AttributeId& id) {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

// The same test the settings store applies: an option value naming a value must name one of
// the feature's values (or one shared by every feature).
bool Belongs(const AttributeValue& value, tagFeatureEnum feature) {
    // Only option values are checked, and an option naming something other than a value passes. A
    // value enum that does not exist fails.
    if (value.GetAttributeValueType() != AVTE_OPTION) return true;
    const AttributeId& id = static_cast<const OptionValue&>(value).GetValue();
    if (id.GetAttributeIdEnum() != AttributeId::AIDE_VALUE) return true;
    const auto& valueId = static_cast<const ValueId&>(id);
    if (!ValueId::DoesValueIdExist(valueId.GetValueEnum())) return false;
    return valueId.IsAssociatedWithAnyFeature() || valueId.IsAssociatedWithThisFeature(FeatureId(feature));
}

struct EntryShape {
    const char* suffix;
    SemaSyntaxEnum semaSyntax;
};

// Name suffix and semantic syntax of a capability entry made for a run-time statement.
EntryShape ShapeOf(CapabilityTypeEnum type, AttributeValueEnum itemSyntax) {
    // Types not listed get the generic "-capability" suffix and no syntax. Supported values use a
    // resolution set when the items are resolutions, and keywords or names otherwise.
    switch (type) {
        case CAPTYPE_INT_RANGE:
            return {"-range", ESEMA_RANGE};
        case CAPTYPE_DIMENSION_RANGE:
            return {"-dimension-range", ESEMA_RANGEOFDIMENSION};
        case CAPTYPE_SUPPORTED_FEATURES:
            return {"-supported-features", ESEMA_1SETOF_KEYWORD};
        case CAPTYPE_SUPPORTED_VALUES:
            return {"-supported-values",
                    itemSyntax == AVTE_RESOLUTION ? ESEMA_1SETOF_RESOLUTION : ESEMA_1SETOF_KEYWORD_OR_NAME};
        case CAPTYPE_SUPPORTED_CHARS:
            return {"-supported-chars", ESEMA_TEXT};
        case CAPTYPE_REQUIRED_FEATURES:
            return {"-required-features", ESEMA_1SETOF_KEYWORD};
        case CAPTYPE_USER_DEFINABLE:
            return {"-user-definable", ESEMA_BOOLEAN};
        case CAPTYPE_IS_SUPPORTED:
            return {"-is-supported", ESEMA_BOOLEAN};
        case CAPTYPE_LIST_OF_RANGES:
            return {"-list-of-ranges", ESEMA_1SETOF_RANGE};
        default:
            return {"-capability", ESEMA_NOT_A_SYNTAX};
    }
}

}  // namespace

CapabilityStore::CapabilityStore(const SettingsConstructionRecord& record) : m_settings(record) {}

std::optional<CapabilityIdWithContext> CapabilityStore::MakePath(const FeatureIdWithContext& feature,
                                                                 CapabilityTypeEnum type) {
    try {
        std::vector<ListOfValuesItemId> trailing;
        // Trailing item ids are dropped and every inner item id becomes item 0, so all items of a
        // list share one capability. Example: the path A, item 3, B, item 1 becomes A, item 0, B,
        // to which the capability type is then added.
        const auto withoutTrailing = feature.GetWithoutLeafListOfValuesItemIds(trailing);
        FeatureIdWithContext general;
        for (const auto& element : withoutTrailing->GetPath()) {
            if (IsItem(*element)) {
                general.PushListOfValuesItemId(ListOfValuesItemId(0));
            } else {
                general.PushSetting(static_cast<const SettingId&>(*element));
            }
        }
        CapabilityIdWithContext path(general, type);
        path.EnsureParentListOfValuesHaveItemIds();
        return path;
    } catch (const ExceptionUnknownKeyRequest&) {
        return std::nullopt;
    }
}

// Null both when the path cannot be built and when nothing is stored there.
const AttributeValue* CapabilityStore::Find(const FeatureIdWithContext& feature, CapabilityTypeEnum type) const {
    const auto path = MakePath(feature, type);
    return path ? m_settings.GetAttributeValue(*path) : nullptr;
}

bool CapabilityStore::ReadItems(const FeatureIdWithContext& feature, CapabilityTypeEnum type, AttributeValueEnum syntax,
                                const char* function, std::vector<const AttributeValue*>& items) const {
    // Cleared first, so a false result leaves the vector empty, while a throw leaves the items
    // taken so far.
    items.clear();
    const AttributeValue* stored = Find(feature, type);
    if (stored == nullptr) return false;
    // Every item must have the requested syntax, and one mismatch throws with the caller's
    // function name. The pointers refer into the stored value.
    auto take = [&](const AttributeValue& value) {
        if (value.GetAttributeValueType() != syntax) {
            PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, function,
                              SafeFormatString("%s: capability %s holds %s, not %s",
                                               feature.GetDumpDisplayString().c_str(), GetDebugDisplayString(type),
                                               GetAttributeValueEnumDebugString(value.GetAttributeValueType()),
                                               GetAttributeValueEnumDebugString(syntax)));
        }
        items.push_back(&value);
    };
    // A stored list yields one item per element, and an empty list yields none but still returns
    // true. Any other value counts as a single item.
    if (stored->GetAttributeValueType() == AVTE_LISTOFVALUES) {
        for (const auto& element : stored->GetListValue().GetElements()) take(element->GetAttributeValue());
    } else {
        take(*stored);
    }
    return true;
}

void EnsureCapabilityEntry(tagFeatureEnum feature, CapabilityTypeEnum type, AttributeValueEnum itemSyntax) {
    CapabilityDictionary& dictionary = GetCapabilityDictionaryInstance();
    // Existing entries stay as they are, whatever item syntax a later call passes.
    if (dictionary.Exists(feature, type)) return;
    CKString keyword;
    try {
        keyword = FeatureId(feature).GetUniqueName();
    } catch (const ExceptionUnknownKeyRequest&) {
        PDCORE_THROW_FROM(ExceptionFeatureNotFound, "CapabilityStore::EnsureEntry",
                          SafeFormatString("feature %ld is not in the dictionary", static_cast<long>(feature)));
    }
    const EntryShape shape = ShapeOf(type, itemSyntax);
    CKString name = keyword + shape.suffix;
    // On a name clash the numeric type is appended. For example, keyword k with a type that maps
    // to "-capability" becomes "k-capability-N", with N the type's number.
    if (dictionary.Exists(name)) name += SafeFormatString("-%ld", static_cast<long>(type));
    // The scope follows the feature's keyword, and the entry goes into the shared dictionary
    // instance, so later writes for this feature and type find it.
    dictionary.AddNewEntry(
        std::make_unique<CapabilityDictionaryEntry>(feature, type, name, itemSyntax, shape.semaSyntax,
                                                    CapabilityDictionary::GetSpecScopeForFeatureKeyword(keyword)));
}

void CapabilityStore::EnsureEntry(tagFeatureEnum feature, CapabilityTypeEnum type, AttributeValueEnum itemSyntax) {
    EnsureCapabilityEntry(feature, type, itemSyntax);
}

CapabilityIdWithContext CapabilityStore::MakeWritablePath(const FeatureIdWithContext& feature, CapabilityTypeEnum type,
                                                          AttributeValueEnum itemSyntax) {
    // The entry is created before the path is built. If the path still cannot be built, the empty
    // result becomes ExceptionFeatureNotFound, with the entry already added.
    EnsureEntry(feature.GetFeatureId().GetFeatureEnum(), type, itemSyntax);
    auto path = MakePath(feature, type);
    if (!path) {
        PDCORE_THROW_FROM(ExceptionFeatureNotFound, "CapabilityStore::MakeWritablePath",
                          SafeFormatString("%s: a feature on the path is not in the dictionary",
                                           feature.GetDumpDisplayString().c_str()));
    }
    return std::move(*path);
}

// Walks from the settings' top-level attribute list and returns null at the first element whose
// container has the wrong kind or lacks it. An empty path also yields null.
Attribute* CapabilityStore::Locate(const SettingIdWithContext& path) {
    Attribute* current = nullptr;
    ListValue* container = &m_settings.GetListOfAttributes();
    for (const auto& element : path.GetPath()) {
        if (current != nullptr) {
            AttributeValue& value = current->GetAttributeValue();
            // Each step after the first descends into the previous attribute's value, which must
            // be a list.
            if (!value.IsList()) return nullptr;
            container = &value.GetListValue();
        }
        if (IsItem(*element)) {
            if (container->GetAttributeValueType() != AVTE_LISTOFVALUES) return nullptr;
            const std::uint32_t index = static_cast<const ListOfValuesItemId&>(*element).GetItemIndex();
            // Indices are bounds-checked: index 2 in a two-element list returns null.
            if (index >= container->GetNumberOfAttributes()) return nullptr;
            current = &container->GetAttributeByIndex(index);
        } else {
            if (container->GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) return nullptr;
            current = static_cast<ListOfAttributes*>(container)->GetAttribute(*element);
            if (current == nullptr) return nullptr;
        }
    }
    return current;
}

void CapabilityStore::WriteValue(const FeatureIdWithContext& feature, CapabilityTypeEnum type,
                                 const AttributeValue& value) {
    // The value's own syntax serves as item syntax if a dictionary entry has to be made.
    const CapabilityIdWithContext path = MakeWritablePath(feature, type, value.GetAttributeValueType());
    m_settings.SetValue(path, value);
}

void CapabilityStore::WriteList(const FeatureIdWithContext& feature, CapabilityTypeEnum type,
                                AttributeValueEnum itemSyntax,
                                const std::vector<std::unique_ptr<AttributeValue>>& items) {
    const CapabilityIdWithContext path = MakeWritablePath(feature, type, itemSyntax);
    const tagFeatureEnum owner = feature.GetFeatureId().GetFeatureEnum();
    auto list = std::make_unique<ListOfValues>(itemSyntax);
    for (const auto& item : items) {
        // Items failing Belongs are dropped without an error, so the stored list can be shorter
        // than items, even empty.
        if (!Belongs(*item, owner)) continue;
        auto copy = item->Clone();
        copy->SetIsSpecified(true);
        list->AddAttributeValue(std::move(copy));
    }
    list->SetIsSpecified(true);

    const auto& capability = static_cast<const SettingId&>(path.GetLeafAttributeId());
    // Only list-typed capabilities are checked here. A mismatch throws after the dictionary entry
    // exists but before anything is stored.
    if (capability.GetSyntax() == AVTE_LISTOFVALUES) {
        // The common write takes any list here: check the items as it checks single values.
        if (capability.GetUniqueSyntax() != itemSyntax) {
            PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, "CapabilityStore::WriteList",
                              SafeFormatString("%s takes items of %s, not %s", path.GetDumpDisplayString().c_str(),
                                               GetAttributeValueEnumDebugString(capability.GetUniqueSyntax()),
                                               GetAttributeValueEnumDebugString(itemSyntax)));
        }
    }
    // Where the capability's syntax is that of one item the store takes the list as it stands.
    m_settings.SetValue(path, *list);
}

// False when the path cannot be built or the settings store removes nothing.
bool CapabilityStore::Remove(const FeatureIdWithContext& feature, CapabilityTypeEnum type) {
    const auto path = MakePath(feature, type);
    return path && m_settings.RemoveSetting(*path);
}

void CapabilityStore::CollectFeaturePaths(const FeatureId& feature, std::vector<FeatureIdWithContext>& paths) const {
    // A std::function lets the lambda call itself for nested lists.
    std::function<void(const ListValue&, const FeatureIdWithContext&)> walk = [&](const ListValue& list,
                                                                                  const FeatureIdWithContext& prefix) {
        for (const auto& element : list.GetElements()) {
            const AttributeId& id = element->GetAttributeId();
            // A capability of the feature marks its enclosing list: the path is that list's prefix
            // plus the feature, or the prefix alone for the root. Several capability types there
            // give one path, since duplicates are skipped by a linear search. Capability elements
            // are never descended into.
            if (id.GetAttributeIdEnum() == AttributeId::AIDE_CAPABILITY) {
                if (static_cast<const CapabilityId&>(id).GetFeatureEnum() != feature.GetFeatureEnum()) continue;
                FeatureIdWithContext path(prefix);
                if (feature.GetFeatureEnum() != FEATURE_ROOT) path.PushFeature(feature);
                const bool known = std::any_of(paths.begin(), paths.end(),
                                               [&](const FeatureIdWithContext& other) { return other == path; });
                if (!known) paths.push_back(std::move(path));
                continue;
            }
            FeatureIdWithContext path(prefix);
            // Other elements extend the prefix by their item or setting id, and only list values
            // are walked further.
            if (IsItem(id)) {
                path.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(id));
            } else {
                path.PushSetting(static_cast<const SettingId&>(id));
            }
            const AttributeValue& value = element->GetAttributeValue();
            if (value.IsList()) walk(value.GetListValue(), path);
        }
    };
    // Starts from the top-level list with an empty prefix. Paths are appended to what the vector
    // already holds and deduplicated against it too.
    walk(m_settings.GetListOfAttributes(), FeatureIdWithContext());
}

}  // namespace pdcore
