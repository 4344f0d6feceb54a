/*
 * Keeps a tree of settings under a root feature whose value is a collection, addressed by paths
 * whose setting elements step into collections and whose item ids step into lists of values. Find
 * walks a path read-only and notes whether every enclosing list is specified; the typed getters go
 * through ReadAs on top of it. Every write goes through SetValueHelper, which checks the value and
 * its syntax, checks the whole path with CreateParentLists, then builds the missing enclosing
 * lists with a second call and stores the value. Writes, removals, clears and flag changes queue
 * change notifications on the record's observer manager, when it has one. Assignment copies
 * another store's values setting by setting, through an optional filter.
 */
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

// Every path element is either a list item id or a setting; the walks below branch on this test.
bool IsItem(const AttributeId& id) {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

// Precondition: IsItem(id) holds, since the cast is not checked.
std::uint32_t ItemIndex(const AttributeId& id) {
    return static_cast<const ListOfValuesItemId&>(id).GetItemIndex();
}

// The message is the path's dump string, then the reason; being noreturn lets SyntaxOf end in the
// catch without returning a value.
[[noreturn]] void ThrowNotFound(const char* function, const SettingIdWithContext& path, const char* why) {
    PDCORE_THROW_FROM(ExceptionFeatureNotFound, function,
                      SafeFormatString("%s: %s", path.GetDumpDisplayString().c_str(), why));
}

// The syntax of a setting from the dictionary; an unknown setting cannot be placed.
AttributeValueEnum SyntaxOf(const SettingId& setting, bool unique, const SettingIdWithContext& path) {
    // Callers pass unique as true when they want the syntax of one item of the setting's list, and
    // false for the setting's own syntax.
    try {
        return unique ? setting.GetUniqueSyntax() : setting.GetSyntax();
    } catch (const ExceptionUnknownKeyRequest&) {
        ThrowNotFound("Settings::CreateParentLists", path, "the setting is not in the dictionary");
    }
}

// Whether a list of values inside the path is not followed by an item id.
bool NeedsParentItemIds(const SettingIdWithContext& path) {
    const auto& elements = path.GetPath();
    // Looks at adjacent pairs, so the last element is never tested; for [A, B] where A is a list
    // of values, A is followed by a setting rather than an item id, and the result is true.
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        if (IsItem(*elements[i]) || IsItem(*elements[i + 1])) continue;
        try {
            if (static_cast<const SettingId&>(*elements[i]).GetSyntax() == AVTE_LISTOFVALUES) return true;
        } catch (const ExceptionUnknownKeyRequest&) {
            return true;  // the completing copy reports it as it always did
        }
    }
    return false;
}

bool IsListSyntax(AttributeValueEnum syntax) {
    return syntax == AVTE_LISTOFVALUES || syntax == AVTE_LISTOFATTRIBUTES;
}

// Makes the value specified; reports whether that changed anything.
bool MakeSpecified(AttributeValue& value) {
    // Callers use the result to decide whether an enclosing list counts as changed and must be
    // reported.
    if (value.IsSpecified() || !value.OkToSetToSpecified()) return false;
    value.SetIsSpecified(true);
    return true;
}

}  // namespace

// Copies every field except flag9, which a copy always starts with as false.
SettingsConstructionRecord::SettingsConstructionRecord(const SettingsConstructionRecord& other)
    : instance(other.instance),
      observerManager(other.observerManager),
      filterCreator(other.filterCreator),
      defaultValuesProvider(other.defaultValuesProvider),
      featurePolicies(other.featurePolicies),
      flag6(other.flag6),
      contexts(other.contexts),
      flag8(other.flag8),
      flag9(false),
      defaultKind(other.defaultKind) {}

// Matches the copy constructor, flag9 included.
SettingsConstructionRecord& SettingsConstructionRecord::operator=(const SettingsConstructionRecord& other) {
    instance = other.instance;
    observerManager = other.observerManager;
    filterCreator = other.filterCreator;
    defaultValuesProvider = other.defaultValuesProvider;
    featurePolicies = other.featurePolicies;
    flag6 = other.flag6;
    contexts = other.contexts;
    flag8 = other.flag8;
    flag9 = false;  // cleared whenever the record is copied
    defaultKind = other.defaultKind;
    return *this;
}

// m_record is built by the copy constructor, which clears flag9, so the body sets it back from the
// argument. The empty path addresses m_root, which holds an empty collection.
Settings::Settings(const SettingsConstructionRecord& record)
    : m_record(record),
      m_root(std::make_shared<Attribute>(std::make_unique<FeatureId>(FEATURE_ROOT),
                                         std::make_unique<ListOfAttributes>())) {
    m_record.flag9 = record.flag9;  // a store keeps the flag it was built with
}

Settings::~Settings() = default;

// With a filter creator, the copy is limited to what a filter over all features in this store's
// contexts allows; without one, everything is copied. Settings stored here but absent from other
// are kept, because AssignThroughFilter only writes.
Settings& Settings::operator=(const Settings& other) {
    if (this == &other) return *this;
    std::unique_ptr<AttributeFilter> filter;
    if (m_record.filterCreator != nullptr) {
        filter = m_record.filterCreator->CreateAttributeFilter(FPE_ALL_FEATURES, m_record.contexts, IOEFE_INCLUSIVE);
    }
    AssignThroughFilter(other, filter.get());
    return *this;
}

// For a store of the SETTINGS_DEFAULT instance, the default kind is appended in brackets.
CKString Settings::GetDisplayName() const {
    CKString name(m_record.instance.GetEnumDebugDisplayString());
    if (m_record.instance.GetEnum() == SETTINGS_DEFAULT) {
        name += SafeFormatString(" [%s]", GetDebugDisplayString(m_record.defaultKind));
    }
    return name;
}

// Relies on the root value being the collection made in the constructor; SetValueHelper refuses
// the root path, so the shown writes never replace it.
ListOfAttributes& Settings::GetListOfAttributes() {
    return static_cast<ListOfAttributes&>(m_root->GetAttributeValue());
}

const ListOfAttributes& Settings::GetListOfAttributes() const {
    return static_cast<const ListOfAttributes&>(m_root->GetAttributeValue());
}

// Returns an empty Location as soon as a step fails: a value on the path is not a list, an item id
// meets a collection, a setting meets a list of values, an index is past the end, or a setting is
// absent. The empty path returns the root itself.
Settings::Location Settings::Find(const SettingIdWithContext& path) const {
    Location location;
    Attribute* current = m_root.get();
    bool first = true;
    for (const auto& element : path.GetPath()) {
        AttributeValue& value = current->GetAttributeValue();
        if (!value.IsList()) return {};
        // The value tested is the list holding the next element, so the leaf's own flag is never
        // part of enclosingSpecified, and the root's flag is skipped by first. For [A, item 2]
        // with A unspecified, the flag is cleared at the second step.
        if (!first && !value.IsSpecified()) location.enclosingSpecified = false;
        first = false;
        ListValue& list = value.GetListValue();
        if (IsItem(*element)) {
            if (value.GetAttributeValueType() != AVTE_LISTOFVALUES) return {};
            const std::uint32_t index = ItemIndex(*element);
            if (index >= list.GetNumberOfAttributes()) return {};
            current = &list.GetAttributeByIndex(index);
        } else {
            if (value.GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) return {};
            current = static_cast<ListOfAttributes&>(list).GetAttribute(*element);
            if (current == nullptr) return {};
        }
    }
    location.attribute = current;
    return location;
}

// Three outcomes: READ_NOT_STORED with null for a root or missing path, a typed pointer with
// READ_SPECIFIED or READ_UNSPECIFIED, or an ExceptionFeatureIsOfADifferentType naming function.
template <typename ValueClass>
const ValueClass* Settings::ReadAs(const FeatureIdWithContext& path, const char* function,
                                   ReadResultEnum& result) const {
    const Location location = Find(path);
    if (location.attribute == nullptr || path.IsRoot()) {
        result = READ_NOT_STORED;
        return nullptr;
    }
    const AttributeValue& value = location.attribute->GetAttributeValue();
    // The exact class as a rule: told apart far cheaper than a cast searches for a base.
    const auto* typed = typeid(value) == typeid(ValueClass) ? static_cast<const ValueClass*>(&value)
                                                            : dynamic_cast<const ValueClass*>(&value);
    // Reading an IntegerValue where a list of integers 5 and 7 is stored gives 5. If the first
    // item is also of another class, the code falls through to the throw below.
    if (typed == nullptr && value.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        // Where one value is expected the store takes a list of such values too; reads take its
        // first item, and an empty list holds nothing.
        const auto& list = static_cast<const ListOfValues&>(value);
        if (list.IsEmpty()) {
            result = READ_NOT_STORED;
            return nullptr;
        }
        const AttributeValue& first = list.GetAttributeValueByIndex(0);
        if (const auto* item = dynamic_cast<const ValueClass*>(&first)) {
            const bool specified = value.IsSpecified() && first.IsSpecified() && location.enclosingSpecified;
            result = specified ? READ_SPECIFIED : READ_UNSPECIFIED;
            return item;
        }
    }
    if (typed == nullptr) {
        PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, function,
                          SafeFormatString("%s holds %s", path.GetDumpDisplayString().c_str(),
                                           GetAttributeValueEnumDebugString(value.GetAttributeValueType())));
    }
    result = value.IsSpecified() && location.enclosingSpecified ? READ_SPECIFIED : READ_UNSPECIFIED;
    return typed;
}

// An option can hold a feature id instead of a value id; this getter throws on that, while
// GetOptionValueAttributeId returns either. out stays untouched when nothing is stored.
Settings::ReadResultEnum Settings::GetOptionValue(const FeatureIdWithContext& path, ValueId& out) const {
    ReadResultEnum result;
    const OptionValue* value = ReadAs<OptionValue>(path, "Settings::GetOptionValue", result);
    if (value == nullptr) return result;
    if (value->GetValue().GetAttributeIdEnum() != AttributeId::AIDE_VALUE) {
        PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, "Settings::GetOptionValue",
                          SafeFormatString("%s holds a feature, not a value", path.GetDumpDisplayString().c_str()));
    }
    out = value->GetValueIdValue();
    return result;
}

Settings::ReadResultEnum Settings::GetOptionValueAttributeId(const FeatureIdWithContext& path,
                                                             std::unique_ptr<AttributeId>& out) const {
    ReadResultEnum result;
    const OptionValue* value = ReadAs<OptionValue>(path, "Settings::GetOptionValueAttributeId", result);
    // The caller receives its own clone, independent of the stored option.
    if (value != nullptr) out = value->GetValue().Clone();
    return result;
}

// Like every typed getter here, writes out only when a value was found, so on READ_NOT_STORED the
// caller's variable keeps what it held.
Settings::ReadResultEnum Settings::GetIntegerValue(const FeatureIdWithContext& path, std::int32_t& out) const {
    ReadResultEnum result;
    const auto* value = ReadAs<IntegerValue>(path, "Settings::GetIntegerValue", result);
    if (value != nullptr) out = value->GetValue();
    return result;
}

Settings::ReadResultEnum Settings::GetDimensionValue(const FeatureIdWithContext& path, Dimension& out) const {
    ReadResultEnum result;
    const auto* value = ReadAs<DimensionValue>(path, "Settings::GetDimensionValue", result);
    if (value != nullptr) out = value->GetValue();
    return result;
}

Settings::ReadResultEnum Settings::GetStringValue(const FeatureIdWithContext& path, CKString& out) const {
    ReadResultEnum result;
    const auto* value = ReadAs<StringValue>(path, "Settings::GetStringValue", result);
    if (value != nullptr) out = value->GetValue();
    return result;
}

Settings::ReadResultEnum Settings::GetBooleanValue(const FeatureIdWithContext& path, bool& out) const {
    ReadResultEnum result;
    const auto* value = ReadAs<BooleanValue>(path, "Settings::GetBooleanValue", result);
    if (value != nullptr) out = value->GetValue();
    return result;
}

// Both bounds come from the same stored range and are written together or not at all.
Settings::ReadResultEnum Settings::GetRangeValues(const FeatureIdWithContext& path, std::int32_t& lower,
                                                  std::int32_t& upper) const {
    ReadResultEnum result;
    const auto* value = ReadAs<RangeOfIntegerValue>(path, "Settings::GetRangeValues", result);
    if (value != nullptr) {
        lower = value->GetValue().GetLowerBound();
        upper = value->GetValue().GetUpperBound();
    }
    return result;
}

Settings::ReadResultEnum Settings::GetDimensionRangeValues(const FeatureIdWithContext& path, Dimension& lower,
                                                           Dimension& upper) const {
    ReadResultEnum result;
    const auto* value = ReadAs<RangeOfDimensionValue>(path, "Settings::GetDimensionRangeValues", result);
    if (value != nullptr) {
        lower = value->GetValue().GetLowerBound();
        upper = value->GetValue().GetUpperBound();
    }
    return result;
}

Settings::ReadResultEnum Settings::GetResolutionValues(const FeatureIdWithContext& path, Resolution& out) const {
    ReadResultEnum result;
    const auto* value = ReadAs<ResolutionValue>(path, "Settings::GetResolutionValues", result);
    if (value != nullptr) out = value->GetValue();
    return result;
}

// These setters drop SetValue's result, so an option value that does not belong to the feature
// leaves the store unchanged without the caller being told.
void Settings::SetOptionValue(const SettingIdWithContext& path, const ValueId& value) {
    SetValue(path, OptionValue(value));
}
void Settings::SetOptionValueAttributeId(const SettingIdWithContext& path, const AttributeId& id) {
    SetValue(path, OptionValue(id));
}
void Settings::SetIntegerValue(const SettingIdWithContext& path, std::int32_t value) {
    SetValue(path, IntegerValue(value));
}
void Settings::SetDimensionValue(const SettingIdWithContext& path, const Dimension& value) {
    SetValue(path, DimensionValue(value));
}
void Settings::SetStringValue(const SettingIdWithContext& path, const CKString& value) {
    SetValue(path, StringValue(value));
}
void Settings::SetBooleanValue(const SettingIdWithContext& path, bool value) {
    SetValue(path, BooleanValue(value));
}
void Settings::SetRangeValues(const SettingIdWithContext& path, std::int32_t lower, std::int32_t upper) {
    SetValue(path, RangeOfIntegerValue(RangeOfInteger(lower, upper)));
}
void Settings::SetDimensionRangeValues(const SettingIdWithContext& path, const Dimension& lower,
                                       const Dimension& upper) {
    SetValue(path, RangeOfDimensionValue(RangeOfDimension(lower, upper)));
}
void Settings::SetResolutionValues(const SettingIdWithContext& path, const Resolution& value) {
    SetValue(path, ResolutionValue(value));
}

// False only when an option value does not belong to the feature; every other failure throws.
bool Settings::SetValue(const SettingIdWithContext& path, const AttributeValue& value) {
    return SetValueHelper(path, value);
}

// Walks every element but the last, checking each one against the dictionary syntax. With create
// false it only checks: once it passes beyond what is stored, current becomes null and
// currentSyntax stands in for the missing value. With create true it builds the missing
// collections and list items and adds to changedParents each prefix whose value was created or
// newly made specified. It returns the list that will hold the leaf, or null after a check-only
// walk that left the stored tree.
ListValue* Settings::CreateParentLists(const SettingIdWithContext& path,
                                       std::vector<SettingIdWithContext>& changedParents, bool create) {
    const auto& elements = path.GetPath();
    // Null once a check-only walk leaves what exists; the syntax the missing value would have.
    Attribute* current = m_root.get();
    AttributeValueEnum currentSyntax = AVTE_LISTOFATTRIBUTES;
    SettingIdWithContext prefix(path.GetIdKind());
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        const AttributeId& element = *elements[i];
        // The following element decides what this setting must be: a list of values when an item
        // id follows, otherwise a collection.
        const bool nextIsItem = IsItem(*elements[i + 1]);
        const AttributeValueEnum containerSyntax =
            current != nullptr ? current->GetAttributeValue().GetAttributeValueType() : currentSyntax;
        if (!IsListSyntax(containerSyntax)) {
            ThrowNotFound("Settings::CreateParentLists", path, "a value lies on the path");
        }
        bool created = false;
        if (IsItem(element)) {
            if (containerSyntax != AVTE_LISTOFVALUES) {
                ThrowNotFound("Settings::CreateParentLists", path, "an item id addresses a collection");
            }
            // prefix.GetSetting() is the list setting this item belongs to; since more path
            // follows, each of its items must itself be a collection.
            const AttributeValueEnum elementSyntax = SyntaxOf(prefix.GetSetting(), true, path);
            if (elementSyntax != AVTE_LISTOFATTRIBUTES) {
                ThrowNotFound("Settings::CreateParentLists", path, "a list item on the path is not a collection");
            }
            currentSyntax = AVTE_LISTOFATTRIBUTES;
            if (current != nullptr) {
                auto& list = static_cast<ListOfValues&>(current->GetAttributeValue());
                const std::uint32_t index = ItemIndex(element);
                // A check-only walk treats an index past the end as missing and goes on checking
                // by syntax alone.
                if (list.GetNumberOfAttributes() <= index && !create) {
                    current = nullptr;
                } else {
                    // Pads the list with empty collections up to the index; a list of 1 item
                    // addressed at index 3 gains items 1, 2 and 3.
                    while (list.GetNumberOfAttributes() <= index) {
                        list.AddAttributeValue(AttributeValueFactory::CreateAttributeValue(AVTE_LISTOFATTRIBUTES));
                        created = true;
                    }
                    current = &list.GetAttributeByIndex(index);
                }
            }
        } else {
            if (containerSyntax != AVTE_LISTOFATTRIBUTES) {
                ThrowNotFound("Settings::CreateParentLists", path, "a setting addresses a list of values");
            }
            const auto& setting = static_cast<const SettingId&>(element);
            const AttributeValueEnum syntax = SyntaxOf(setting, false, path);
            const AttributeValueEnum needed = nextIsItem ? AVTE_LISTOFVALUES : AVTE_LISTOFATTRIBUTES;
            if (syntax != needed) {
                ThrowNotFound("Settings::CreateParentLists", path, "an enclosing setting is not a collection or list");
            }
            currentSyntax = syntax;
            if (current != nullptr) {
                auto& collection = static_cast<ListOfAttributes&>(current->GetAttributeValue());
                Attribute* found = collection.GetAttribute(setting);
                if (found == nullptr) {
                    // A new setting is created with its dictionary syntax, which was just checked
                    // to be the one needed.
                    current = create ? &collection.AddListAttribute(setting, syntax) : nullptr;
                    created = create;
                } else if (found->GetAttributeValue().GetAttributeValueType() != syntax) {
                    ThrowNotFound("Settings::CreateParentLists", path,
                                  "an enclosing setting holds a value of another kind");
                } else {
                    current = found;
                }
            }
        }
        if (IsItem(element)) {
            prefix.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(element));
        } else {
            prefix.PushSetting(static_cast<const SettingId&>(element));
        }
        // current is never null when create is true. MakeSpecified comes first so that
        // short-circuiting cannot skip it for a created value.
        if (create && (MakeSpecified(current->GetAttributeValue()) || created)) changedParents.push_back(prefix);
    }
    const AttributeValueEnum leafContainerSyntax =
        current != nullptr ? current->GetAttributeValue().GetAttributeValueType() : currentSyntax;
    if (!IsListSyntax(leafContainerSyntax)) {
        ThrowNotFound("Settings::SetValueHelper", path, "a value lies on the path");
    }
    // The leaf must match its container: an item id needs a list of values, and a setting needs a
    // collection.
    if (IsItem(path.GetLeafAttributeId()) != (leafContainerSyntax == AVTE_LISTOFVALUES)) {
        ThrowNotFound("Settings::SetValueHelper", path,
                      IsItem(path.GetLeafAttributeId()) ? "an item id addresses a collection"
                                                        : "a setting addresses a list of values");
    }
    return current != nullptr ? &current->GetAttributeValue().GetListValue() : nullptr;
}

// Numbered steps follow; the root path throws, and a path whose inner lists lack item ids is first
// completed with item id 0 for each.
bool Settings::SetValueHelper(const SettingIdWithContext& requestedPath, const AttributeValue& value) {
    if (requestedPath.IsRoot()) ThrowNotFound("Settings::SetValueHelper", requestedPath, "the root holds no value");
    // Copied only when a list inside the path lacks its item id (most paths need nothing).
    std::optional<SettingIdWithContext> completed;
    if (NeedsParentItemIds(requestedPath)) {
        completed.emplace(requestedPath);
        completed->EnsureParentListOfValuesHaveItemIds();
    }
    const SettingIdWithContext& path = completed ? *completed : requestedPath;

    std::vector<ListOfValuesItemId> trailingItems;
    // For [S, item 1], leafSetting is S and trailingItems holds 1, so leafIsItem is true and the
    // syntax check below uses the item syntax.
    const SettingId& leafSetting = path.GetSetting(trailingItems);
    const bool leafIsItem = !trailingItems.empty();

    // 1. An option value must belong to the feature.
    auto belongs = [&](const AttributeValue& candidate) {
        // Non-option values and options holding a feature id always pass; a value id must exist
        // and be tied to any feature or to the leaf setting's feature.
        if (candidate.GetAttributeValueType() != AVTE_OPTION) return true;
        const AttributeId& id = static_cast<const OptionValue&>(candidate).GetValue();
        if (id.GetAttributeIdEnum() != AttributeId::AIDE_VALUE) return true;
        const auto& valueId = static_cast<const ValueId&>(id);
        if (!ValueId::DoesValueIdExist(valueId.GetValueEnum())) return false;
        return valueId.IsAssociatedWithAnyFeature() ||
               valueId.IsAssociatedWithThisFeature(FeatureId(leafSetting.GetFeatureEnum()));
    };
    if (!belongs(value)) return false;

    // 3. The syntax must suit the setting. Where one value is expected, a list of such values is
    // taken too (capabilities hold lists of ranges, and reads take a list's first item).
    const AttributeValueEnum expected = SyntaxOf(leafSetting, leafIsItem, path);
    const AttributeValueEnum given = value.GetAttributeValueType();
    const bool listOfExpected = given == AVTE_LISTOFVALUES && expected != AVTE_LISTOFVALUES &&
                                static_cast<const ListOfValues&>(value).GetElementSyntax() == expected;
    if (given != expected && !listOfExpected) {
        PDCORE_THROW_FROM(
            ExceptionFeatureIsOfADifferentType, "Settings::SetValueHelper",
            SafeFormatString("%s takes %s, not %s", path.GetDumpDisplayString().c_str(),
                             GetAttributeValueEnumDebugString(expected), GetAttributeValueEnumDebugString(given)));
    }

    // 4. Enclosing collections and lists. The path is checked whole before anything is created,
    // so a write that cannot be placed changes nothing.
    std::vector<SettingIdWithContext> changedParents;
    CreateParentLists(path, changedParents, false);
    // The dereference holds because a create walk always ends on an existing or newly created
    // list.
    ListValue& container = *CreateParentLists(path, changedParents, true);
    const AttributeId& leaf = path.GetLeafAttributeId();

    Attribute* target = nullptr;
    if (IsItem(leaf)) {
        auto& list = static_cast<ListOfValues&>(container);
        const std::uint32_t index = ItemIndex(leaf);
        // Pads with fresh values of the expected syntax; a list of 2 written at index 4 gains
        // items 2, 3 and 4, and index 4 is then overwritten.
        while (list.GetNumberOfAttributes() <= index) {
            list.AddAttributeValue(AttributeValueFactory::CreateAttributeValue(expected));
        }
        target = &list.GetAttributeByIndex(index);
    } else {
        auto& collection = static_cast<ListOfAttributes&>(container);
        target = collection.GetAttribute(leaf);
        // A new setting takes the given syntax, which for a list of expected values is the list's,
        // not the dictionary's.
        if (target == nullptr) target = &collection.AddListAttribute(leaf, given);
    }

    // 2 and 5. Replace the stored value (a value of another class is exchanged as one recorded
    // change); a list of scalar values is written item by item.
    const auto holdsOtherElements = [&](const AttributeValue& stored) {
        // Two lists of values whose known element syntaxes differ are replaced whole rather than
        // assigned into.
        if (given != AVTE_LISTOFVALUES || stored.GetAttributeValueType() != AVTE_LISTOFVALUES) return false;
        const AttributeValueEnum held = static_cast<const ListOfValues&>(stored).GetElementSyntax();
        return held != AVTE_UNSPECIFIED && held != static_cast<const ListOfValues&>(value).GetElementSyntax();
    };
    if (target->GetAttributeValue().GetAttributeValueType() != given ||
        holdsOtherElements(target->GetAttributeValue())) {
        target->SetAttributeValue(AttributeValueFactory::CreateAttributeValue(given));
    }
    AttributeValue& stored = target->GetAttributeValue();
    // Scalar list items are re-checked with belongs, so options that do not belong to the feature
    // are dropped from the stored list; a list of collections is assigned whole.
    if (given == AVTE_LISTOFVALUES &&
        static_cast<const ListOfValues&>(value).GetElementSyntax() != AVTE_LISTOFATTRIBUTES) {
        auto& list = static_cast<ListOfValues&>(stored);
        list.RemoveAllAttributes();
        for (const auto& item : static_cast<const ListOfValues&>(value).GetElements()) {
            if (belongs(item->GetAttributeValue())) list.AddAttributeValue(item->GetAttributeValue().Clone());
        }
    } else {
        stored.Assign(value);
    }
    // The stored value is marked specified whatever the source's flag; AssignThroughFilter clears
    // it again when copying an unspecified value.
    stored.SetIsSpecified(true);

    Report(*target, path, 22003);                                     // FEAT_CHANGE_VALUE_CHANGED
    for (const auto& parent : changedParents) Report(parent, 22007);  // FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED
    return true;
}

// Null when nothing is stored; the specified flags play no part here.
const AttributeValue* Settings::GetAttributeValue(const SettingIdWithContext& path) const {
    const Location location = Find(path);
    return location.attribute == nullptr ? nullptr : &location.attribute->GetAttributeValue();
}

// True only when the value is stored, it is specified and so is every list enclosing it.
bool Settings::IsSpecified(const SettingIdWithContext& path) const {
    const Location location = Find(path);
    return location.attribute != nullptr && location.enclosingSpecified &&
           location.attribute->GetAttributeValue().IsSpecified();
}

// True when the value is stored, even if the flag already matched, and then nothing is reported;
// only the addressed value changes, not the lists that enclose it.
bool Settings::SetIsSpecified(const SettingIdWithContext& path, bool specified) {
    const Location location = Find(path);
    if (location.attribute == nullptr) return false;
    AttributeValue& value = location.attribute->GetAttributeValue();
    if (value.IsSpecified() == specified) return true;
    value.SetIsSpecified(specified);
    Report(path, 22003);
    return true;
}

// A path ending in an item id deletes that item; otherwise the setting is removed from its
// enclosing collection. The result is false when that collection is missing, is not a collection,
// or lacks the setting.
bool Settings::RemoveSetting(const SettingIdWithContext& path) {
    if (path.IsRoot()) return false;
    const AttributeId& leaf = path.GetLeafAttributeId();
    if (IsItem(leaf)) return DeleteListItem(path);
    const Location container = Find(*path.GetSettingParent());
    if (container.attribute == nullptr) return false;
    AttributeValue& value = container.attribute->GetAttributeValue();
    if (value.GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) return false;
    if (!static_cast<ListOfAttributes&>(value).RemoveAttribute(leaf)) return false;
    Report(path, 22003);
    return true;
}

// Strips all trailing item ids, so [L, item 0] looks up L. Throws when there is no item id to
// strip or the stored value is not a list of values; returns null when the list is not stored.
ListOfValues* Settings::GetListOfValuesParentPtr(const SettingIdWithContext& itemPath) {
    std::vector<ListOfValuesItemId> items;
    auto listPath = itemPath.GetWithoutLeafListOfValuesItemIds(items);
    if (items.empty()) {
        PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, "Settings::GetListOfValuesParentPtr",
                          SafeFormatString("%s names no list item", itemPath.GetDumpDisplayString().c_str()));
    }
    const Location location = Find(*listPath);
    if (location.attribute == nullptr) return nullptr;
    AttributeValue& value = location.attribute->GetAttributeValue();
    if (value.GetAttributeValueType() != AVTE_LISTOFVALUES) {
        PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, "Settings::GetListOfValuesParentPtr",
                          SafeFormatString("%s is not a list of values", listPath->GetDumpDisplayString().c_str()));
    }
    return &static_cast<ListOfValues&>(value);
}

// Only the leaf item's index is deleted, from the list found by stripping the trailing item ids.
bool Settings::DeleteListItem(const SettingIdWithContext& itemPath) {
    const AttributeId& leaf = itemPath.GetLeafAttributeId();
    if (!IsItem(leaf)) return false;
    std::vector<ListOfValuesItemId> items;
    return DeleteListItems(*itemPath.GetWithoutLeafListOfValuesItemIds(items), {ItemIndex(leaf)});
}

// Item 0 only gives GetListOfValuesParentPtr something to strip and need not exist in the list.
ListOfValues* Settings::GetListOfValuesPtr(const SettingIdWithContext& listPath) {
    SettingIdWithContext anyItem(listPath);
    anyItem.PushListOfValuesItemId(ListOfValuesItemId(0));
    return GetListOfValuesParentPtr(anyItem);
}

// Out-of-range indices are dropped, then the rest sorted and deduplicated; for a list of 4 and
// indices 3, 1, 9, 1 this leaves 1 and 3. The result is false when the list is missing or no index
// is left.
bool Settings::DeleteListItems(const SettingIdWithContext& listPath, const std::vector<std::uint32_t>& indices) {
    ListOfValues* list = GetListOfValuesPtr(listPath);
    if (list == nullptr) return false;
    std::vector<std::size_t> ascending;
    ascending.reserve(indices.size());
    for (const std::uint32_t index : indices) {
        if (index < list->GetNumberOfAttributes()) ascending.push_back(index);
    }
    if (ascending.empty()) return false;
    std::sort(ascending.begin(), ascending.end());
    ascending.erase(std::unique(ascending.begin(), ascending.end()), ascending.end());
    // One change of the list, however many items go.
    if (ascending.size() == list->GetNumberOfAttributes()) {
        list->RemoveAllAttributes();
    } else {
        list->DeleteAttributesByIndexes(ascending);
    }
    Report(listPath, 22003);
    return true;
}

// False, with nothing reported, when the list is missing or already empty.
bool Settings::DeleteAllListItems(const SettingIdWithContext& listPath) {
    ListOfValues* list = GetListOfValuesPtr(listPath);
    if (list == nullptr || list->GetNumberOfAttributes() == 0) return false;
    list->RemoveAllAttributes();
    Report(listPath, 22003);
    return true;
}

// Top-level attributes are gathered before removal so that each can still be reported afterwards;
// one notification goes out per top-level setting, none for the settings nested in them.
void Settings::Clear() {
    ListOfAttributes& root = GetListOfAttributes();
    std::vector<std::shared_ptr<Attribute>> removed(root.GetElements().begin(), root.GetElements().end());
    root.RemoveAllAttributes();
    for (const auto& attribute : removed) {
        const auto& setting = static_cast<const SettingId&>(attribute->GetAttributeId());
        SettingIdWithContext path(setting);
        Report(path, 22003);
    }
}

// Visits depth first, each element before its children, with item ids for list items; the root
// itself is never visited.
void Settings::ForEachSetting(
    const std::function<void(const SettingIdWithContext&, const AttributeValue&)>& visit) const {
    std::function<void(const ListValue&, SettingIdWithContext&)> walk = [&](const ListValue& list,
                                                                            SettingIdWithContext& prefix) {
        for (const auto& element : list.GetElements()) {
            SettingIdWithContext path(prefix);
            const AttributeId& id = element->GetAttributeId();
            if (IsItem(id)) {
                path.PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(id));
            } else {
                path.PushSetting(static_cast<const SettingId&>(id));
            }
            const AttributeValue& value = element->GetAttributeValue();
            visit(path, value);
            if (value.IsList()) walk(value.GetListValue(), path);
        }
    };
    SettingIdWithContext root;
    walk(GetListOfAttributes(), root);
}

// Collections are entered element by element so the filter can judge every nested setting; other
// values, lists of values among them, are written whole through SetValueHelper. A value equal to
// the stored one with the same flag is skipped, so no change is reported for it, and an option
// SetValueHelper refuses is skipped as well.
void Settings::AssignThroughFilter(const Settings& other, const AttributeFilter* filter) {
    std::function<void(const ListValue&, const SettingIdWithContext&)> copy = [&](const ListValue& list,
                                                                                  const SettingIdWithContext& prefix) {
        for (const auto& element : list.GetElements()) {
            const AttributeId& id = element->GetAttributeId();
            if (IsItem(id)) continue;  // lists of values are copied whole below
            SettingIdWithContext path(prefix);
            path.PushSetting(static_cast<const SettingId&>(id));
            const AttributeValue& value = element->GetAttributeValue();
            const bool isList = value.IsList();
            if (filter != nullptr && !filter->IsNoFiltering() && !filter->IsSettingAllowed(path, isList)) continue;
            if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
                copy(value.GetListValue(), path);
                continue;
            }
            const AttributeValue* existing = GetAttributeValue(path);
            if (existing != nullptr && existing->IsEqual(value) && existing->IsSpecified() == value.IsSpecified()) {
                continue;
            }
            if (!SetValueHelper(path, value)) continue;
            if (!value.IsSpecified()) {
                // Keep the source's flag: an unspecified default stays unspecified in the copy.
                const Location location = Find(path);
                if (location.attribute != nullptr) location.attribute->GetAttributeValue().SetIsSpecified(false);
            }
        }
    };
    // Copying from this store itself does nothing.
    if (&other == this) return;
    copy(other.GetListOfAttributes(), SettingIdWithContext());
}

// Nothing is reported without an observer manager. When the attribute keeps its own path object
// and it equals path, that object goes into the notification; otherwise the plain overload reports
// path.
void Settings::Report(const Attribute& attribute, const SettingIdWithContext& path, std::int32_t change) const {
    if (m_record.observerManager == nullptr) return;
    const std::shared_ptr<SettingIdWithContext>& own = attribute.GetSettingIdWithContext();
    if (own == nullptr || !own->IsEqual(path)) {
        Report(path, change);
        return;
    }
    m_record.observerManager->AddNotification(m_record.instance, std::shared_ptr<const SettingIdWithContext>(own),
                                              FeatureChangeId(static_cast<DataModelIds::FeatureChangeEnum>(change)));
}

// The notification carries this store's instance, the path and the change code.
void Settings::Report(const SettingIdWithContext& path, std::int32_t change) const {
    if (m_record.observerManager == nullptr) return;
    m_record.observerManager->AddNotification(m_record.instance, path,
                                              FeatureChangeId(static_cast<DataModelIds::FeatureChangeEnum>(change)));
}

}  // namespace pdcore
