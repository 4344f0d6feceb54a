/*
 * Implements the import steps that format translators share; each one works on an ImportState's
 * working lists and never on the stores themselves. PrepareDestinationForImport walks each single
 * state's working list and turns identifiers into setting paths with
 * GetUpdatedContextForAttribute, skipping any the filter rejects. Each allowed setting is made
 * unspecified, and under E_ACTION_REPLACE a non-empty list of values is emptied and its former
 * length recorded. ImportNewAttribute and GetOrCreateChildAttributeList then place values, and
 * UnspecifyTheseParents settles collections left with no specified setting. CommitImport turns the
 * recorded emptied lists into deleted item ids, commits, and reports the state's changed and
 * deleted sets.
 */
#include "pdcore/datamodel/translators/AttributeTranslator.h"

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

// True only for list item identifiers; GetUpdatedContextForAttribute and FindWorkingList rely on
// it before casting the id to ListOfValuesItemId.
bool IsItemId(const AttributeId& id) noexcept {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

// Only features and capabilities can extend a path as a setting; any other kind yields no path and
// cannot key an entry of a list of attributes in ImportNewAttribute.
bool IsSettingKind(const AttributeId& id) noexcept {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE ||
           id.GetAttributeIdEnum() == AttributeId::AIDE_CAPABILITY;
}

// GetOrCreateChildAttributeList accepts only these two syntaxes, and IsAcceptableSyntax uses the
// test to let a non-list declaration take a list of values.
bool IsListSyntax(AttributeValueEnum syntax) noexcept {
    return syntax == AVTE_LISTOFVALUES || syntax == AVTE_LISTOFATTRIBUTES;
}

// The path of the setting that holds a list item (the item's list); the path itself otherwise.
SettingIdWithContext ListPathOf(const SettingIdWithContext& path) {
    // A root path, or one ending in a setting rather than an item, is returned unchanged.
    if (path.IsRoot() || !IsItemId(path.GetLeafAttributeId())) return path;
    // The call needs an out-vector; whatever it receives is discarded, since only the remaining
    // path is wanted.
    std::vector<ListOfValuesItemId> items;
    auto withoutItems = path.GetWithoutLeafListOfValuesItemIds(items);
    return *withoutItems;
}

}  // namespace

// A null filter is rejected at once, so every later m_filter dereference in this class can rely on
// it.
AttributeTranslator::AttributeTranslator(std::unique_ptr<AttributeFilter> filter) : m_filter(std::move(filter)) {
    if (!m_filter) PDCORE_THROW(ExceptionInvalidArgument, "a translator needs a filter");
    PDCORE_LOG_DEBUG("* AttributeTranslator with filter %s", m_filter->GetDescription().c_str());
}

AttributeTranslator::~AttributeTranslator() = default;

// Takes a plain integer, so values outside the enumeration, which IsValidAction rejects, still get
// a printable name.
const char* AttributeTranslator::GetDebugDisplayString(std::int32_t action) noexcept {
    switch (action) {
        case E_ACTION_REPLACE:
            return "E_ACTION_REPLACE";
        case E_ACTION_ADD:
            return "E_ACTION_ADD";
        case E_ACTION_MERGE:
            return "E_ACTION_MERGE";
        default:
            return "UNKNOWN!";
    }
}

std::optional<SettingIdWithContext> AttributeTranslator::GetUpdatedContextForAttribute(
    const SettingIdWithContext& parent, const AttributeId& id, bool /*isListValue*/) const {
    // Item ids extend the parent path by an index; directly under the root there is no list to
    // index.
    if (IsItemId(id)) {
        if (parent.IsRoot()) return std::nullopt;  // the root is a collection, not a list of values
        std::optional<SettingIdWithContext> path(parent);
        path->PushListOfValuesItemId(static_cast<const ListOfValuesItemId&>(id));
        return path;
    }
    // Wildcard ids name no single setting, so they yield no path, as do identifiers of other
    // kinds; the isListValue flag is not read by this version.
    if (!IsSettingKind(id) || id.IsWildcard()) return std::nullopt;
    std::optional<SettingIdWithContext> path(parent);
    path->PushSetting(static_cast<const SettingId&>(id));
    return path;
}

// The no-filtering flag is tested first, so the filter's per-setting check is skipped entirely
// when it is set.
bool AttributeTranslator::IsSettingAllowed(const SettingIdWithContext& setting, bool isList) const {
    return m_filter->IsNoFiltering() || m_filter->IsSettingAllowed(setting, isList);
}

// Every part starts at the root path with the same action; a state of neither kind is left as it
// is.
void AttributeTranslator::PrepareDestinationForImport(ImportListOfValuesActionEnum action, ImportState& state) {
    if (auto* single = dynamic_cast<SingleSettingsImportState*>(&state)) {
        // GetWorkingList copies the destination's root list on first use, so preparation never
        // writes into the store.
        PrepareAttributeListForImport(single->GetWorkingList(), SettingIdWithContext(), action, *single);
    } else if (auto* multiple = dynamic_cast<MultipleSettingsImportState*>(&state)) {
        for (std::size_t i = 0; i < multiple->GetSize(); ++i) {
            SingleSettingsImportState& part = multiple->GetAt(i);
            PrepareAttributeListForImport(part.GetWorkingList(), SettingIdWithContext(), action, part);
        }
    }
}

void AttributeTranslator::PrepareAttributeListForImport(ListValue& list, const SettingIdWithContext& parent,
                                                        ImportListOfValuesActionEnum action,
                                                        SingleSettingsImportState& state) {
    for (const auto& element : list.GetElements()) {
        const bool isList = element->GetAttributeValue().IsList();
        auto path = GetUpdatedContextForAttribute(parent, element->GetAttributeId(), isList);
        // Elements with no path or rejected by the filter are skipped together with everything
        // below them.
        if (!path || !IsSettingAllowed(*path, isList)) continue;
        PrepareAttributeInstanceForImport(*element, *path, action, state);
    }
}

void AttributeTranslator::PrepareAttributeInstanceForImport(Attribute& attribute, const SettingIdWithContext& path,
                                                            ImportListOfValuesActionEnum action,
                                                            SingleSettingsImportState& state) {
    AttributeValue& value = attribute.GetAttributeValue();
    bool changed = false;
    // Collections are never emptied; their children are prepared one by one, so the filter can
    // exclude part of a collection.
    if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
        PrepareAttributeListForImport(value.GetListValue(), path, action, state);
    } else if (value.GetAttributeValueType() == AVTE_LISTOFVALUES && action == E_ACTION_REPLACE &&
               !value.GetListValue().IsEmpty()) {
        // The imported list takes the place of the stored one.
        state.AddEmptiedList(path, value.GetListValue().GetNumberOfAttributes());
        value.GetListValue().RemoveAllAttributes();
        changed = true;
    }
    // The attribute itself, list or scalar, also loses its specified flag; an already unspecified
    // scalar records nothing.
    if (value.IsSpecified()) {
        value.SetIsSpecified(false);
        changed = true;
    }
    if (changed) state.GetChangedSettings().InsertSetting(path);
}

bool AttributeTranslator::RecordPreparationForImport(const Attribute& attribute, const SettingIdWithContext& path,
                                                     ImportListOfValuesActionEnum action,
                                                     SingleSettingsImportState& state) const {
    // Step for step PrepareAttributeInstanceForImport, reading instead of writing.
    const AttributeValue& value = attribute.GetAttributeValue();
    bool changed = false;
    // Unlike the writing version, each child that would change is recorded here, because the
    // caller records only the path it passed in.
    if (value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES) {
        for (const auto& element : value.GetListValue().GetElements()) {
            const bool isList = element->GetAttributeValue().IsList();
            auto child = GetUpdatedContextForAttribute(path, element->GetAttributeId(), isList);
            if (!child || !IsSettingAllowed(*child, isList)) continue;
            if (RecordPreparationForImport(*element, *child, action, state)) {
                state.GetChangedSettings().InsertSetting(*child);
            }
        }
    } else if (value.GetAttributeValueType() == AVTE_LISTOFVALUES && action == E_ACTION_REPLACE &&
               !value.GetListValue().IsEmpty()) {
        state.AddEmptiedList(path, value.GetListValue().GetNumberOfAttributes());
        changed = true;
    }
    // The specified flag counts because the preparation would clear it, which is the second change
    // PrepareAttributeInstanceForImport makes.
    return changed || value.IsSpecified();
}

ListValue* AttributeTranslator::GetChildAttributeList(ListOfAttributes& parent, const AttributeId& id) {
    Attribute* child = parent.GetAttribute(id);
    // An absent child and a scalar child both give nullptr; nothing is created or changed here.
    if (child == nullptr || !child->GetAttributeValue().IsList()) return nullptr;
    return &child->GetAttributeValue().GetListValue();
}

ListValue& AttributeTranslator::GetOrCreateChildAttributeList(ListOfAttributes& parent, const SettingId& id,
                                                              AttributeValueEnum listSyntax, bool specified,
                                                              const SettingIdWithContext& path,
                                                              SingleSettingsImportState& state) {
    // Checked before any lookup, so a non-list syntax throws with the parent unchanged and nothing
    // recorded.
    if (!IsListSyntax(listSyntax)) {
        PDCORE_THROW(ExceptionAttributeValueTypeMismatch,
                     CKString("not a list syntax: ") + GetAttributeValueEnumDebugString(listSyntax));
    }
    Attribute* child = parent.GetAttribute(id);
    // An existing child of exactly this syntax is returned with its items and flag kept, and
    // nothing is recorded; a list of the other syntax counts as a mismatch and is replaced.
    if (child != nullptr && child->GetAttributeValue().GetAttributeValueType() == listSyntax) {
        return child->GetAttributeValue().GetListValue();
    }
    std::unique_ptr<AttributeValue> list = AttributeValueFactory::CreateAttributeValue(listSyntax);
    list->SetIsSpecified(specified);
    if (child != nullptr) {
        child->SetAttributeValue(std::move(list));
    } else {
        child = &parent.AddAttribute(std::make_shared<Attribute>(id.Clone(), std::move(list)));
    }
    // Both the replacing and the adding branch record the path; the early return above records
    // nothing.
    state.GetChangedSettings().InsertSetting(path);
    return child->GetAttributeValue().GetListValue();
}

Attribute* AttributeTranslator::ImportNewAttribute(ListValue& target, const SettingIdWithContext& path,
                                                   const AttributeId& id, std::unique_ptr<AttributeValue> value,
                                                   ImportListOfValuesActionEnum action,
                                                   SingleSettingsImportState& state) {
    // A null value is dropped quietly and returns nullptr, as a merge duplicate does.
    if (!value) return nullptr;
    // The target's runtime syntax chooses the branch, and the static casts below rely on that
    // choice.
    if (target.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        auto& list = static_cast<ListOfValues&>(target);
        // Only a merge compares with stored items, using one IsEqual per item; replace and add
        // append even duplicates.
        if (action == E_ACTION_MERGE) {
            for (const auto& element : list.GetElements()) {
                if (element->GetAttributeValue().IsEqual(*value)) return nullptr;
            }
        }
        Attribute& added = list.AddAttributeValue(std::move(value));
        // An appended item changes its list, so a trailing item id is trimmed first: importing at
        // List/3 records List.
        state.GetChangedSettings().InsertSetting(ListPathOf(path));
        return &added;
    }
    // Throws before the collection is touched, so a bad identifier leaves the working list as it
    // was.
    if (!IsSettingKind(id)) {
        PDCORE_THROW(ExceptionInappropriateAttributeId,
                     id.GetDumpDisplayString(false) + " cannot name a setting of a list of attributes");
    }
    auto& collection = static_cast<ListOfAttributes&>(target);
    Attribute* existing = collection.GetAttribute(id);
    if (existing == nullptr) {
        Attribute& added = collection.AddAttribute(std::make_shared<Attribute>(id.Clone(), std::move(value)));
        state.GetChangedSettings().InsertSetting(path);
        return &added;
    }
    AttributeValue& stored = existing->GetAttributeValue();
    // An equal value with the same specified flag is kept and nothing is recorded; a difference in
    // either counts as a change.
    if (stored.IsEqual(*value) && stored.IsSpecified() == value->IsSpecified()) return existing;
    // Assign is tried first to update the stored value in place; when it reports failure, the
    // imported value object is swapped in instead.
    if (!stored.Assign(*value)) existing->SetAttributeValue(std::move(value));
    state.GetChangedSettings().InsertSetting(path);
    return existing;
}

void AttributeTranslator::ProcessListValueSpecifiedState(ListValue& list, const SettingIdWithContext& path,
                                                         SingleSettingsImportState& state) {
    // Only an empty list of values that is still specified changes; collections and non-empty
    // lists pass unchanged.
    if (list.GetAttributeValueType() != AVTE_LISTOFVALUES || !list.IsEmpty() || !list.IsSpecified()) return;
    list.SetIsSpecified(false);
    state.GetChangedSettings().InsertSetting(path);
}

void AttributeTranslator::UnspecifyTheseParents(ImportState& state) {
    if (auto* single = dynamic_cast<SingleSettingsImportState*>(&state)) {
        UnspecifyTheseParents(*single);
    } else if (auto* multiple = dynamic_cast<MultipleSettingsImportState*>(&state)) {
        for (std::size_t i = 0; i < multiple->GetSize(); ++i) UnspecifyTheseParents(multiple->GetAt(i));
    }
}

void AttributeTranslator::UnspecifyTheseParents(SingleSettingsImportState& state) {
    // A filter that allows any unspecified setting opts out of the pass, unless the no-filtering
    // flag is set, in which case the pass still runs.
    if (!m_filter->IsNoFiltering() && m_filter->GetUnspecifiedPolicy() == AttributeFilter::E_ALLOW_ANY_UNSPECIFIED) {
        return;
    }
    UnspecifyParentsBelow(state.GetWorkingList(), SettingIdWithContext(), state);
}

// Depth-first: children are settled before their parent is checked, so a collection left with no
// specified setting can in turn unspecify its parent; for A{B{c unspecified}}, B is unspecified
// first, then A.
bool AttributeTranslator::UnspecifyParentsBelow(ListValue& list, const SettingIdWithContext& parent,
                                                SingleSettingsImportState& state) {
    bool anySpecified = false;
    for (const auto& element : list.GetElements()) {
        AttributeValue& value = element->GetAttributeValue();
        if (!value.IsList()) {
            anySpecified = anySpecified || value.IsSpecified();
            continue;
        }
        auto path = GetUpdatedContextForAttribute(parent, element->GetAttributeId(), true);
        // A list with no path is not descended into and counts only by its own flag.
        if (!path) {
            anySpecified = anySpecified || value.IsSpecified();
            continue;
        }
        const bool childSpecified = UnspecifyParentsBelow(value.GetListValue(), *path, state);
        const bool isCollection = value.GetAttributeValueType() == AVTE_LISTOFATTRIBUTES;
        // Only collections that pass the filter are unspecified here; lists of values keep their
        // flag.
        if (isCollection && value.IsSpecified() && !childSpecified && IsSettingAllowed(*path, true)) {
            value.SetIsSpecified(false);
            state.GetChangedSettings().InsertSetting(*path);
        }
        // A specified setting anywhere below keeps every ancestor counted as specified.
        anySpecified = anySpecified || value.IsSpecified() || childSpecified;
    }
    return anySpecified;
}

void AttributeTranslator::ReportImportChanges(ImportState& state) {
    auto report = [](SingleSettingsImportState& part) {
        RevokeNotificationsForDeletedSettings(part.GetDestination(), part.GetDeletedSettings());
        ReportSettingsAffectedByOperation(part.GetDestination(), part.GetChangedSettings(), part.GetDeletedSettings());
    };
    // Each store is reported with its own changed and deleted sets, using the same
    // single-or-multiple dispatch as preparation.
    if (auto* single = dynamic_cast<SingleSettingsImportState*>(&state)) {
        report(*single);
    } else if (auto* multiple = dynamic_cast<MultipleSettingsImportState*>(&state)) {
        for (std::size_t i = 0; i < multiple->GetSize(); ++i) report(multiple->GetAt(i));
    }
}

void AttributeTranslator::CommitImport(ImportState& state) {
    auto recordDeleted = [](SingleSettingsImportState& part) {
        for (const auto& emptied : part.GetEmptiedLists()) {
            const ListValue* list = FindWorkingList(part.GetWorkingList(), emptied.path);
            // A list that can no longer be found counts as length 0, so all of its former items
            // become deleted settings; previousCount 4 and final length 1 gives items 1 to 3.
            const std::size_t kept = list != nullptr ? list->GetNumberOfAttributes() : 0;
            // When the import grew the list to previousCount or beyond, the loop runs zero times.
            for (std::size_t index = kept; index < emptied.previousCount; ++index) {
                SettingIdWithContext item(emptied.path);
                item.PushListOfValuesItemId(ListOfValuesItemId(static_cast<std::uint32_t>(index)));
                part.GetDeletedSettings().InsertSetting(item);
            }
        }
    };
    if (auto* single = dynamic_cast<SingleSettingsImportState*>(&state)) {
        recordDeleted(*single);
    } else if (auto* multiple = dynamic_cast<MultipleSettingsImportState*>(&state)) {
        for (std::size_t i = 0; i < multiple->GetSize(); ++i) recordDeleted(multiple->GetAt(i));
    }
    // Deleted ids are collected before Commit because they read the working list and count toward
    // HasChanges, which decides whether Commit takes the working list's elements.
    state.Commit();
    // Reporting runs after the commit, against the destination stores.
    ReportImportChanges(state);
}

const ListValue* AttributeTranslator::FindWorkingList(const ListOfAttributes& root, const SettingIdWithContext& path) {
    // Each path element descends one level: an item id indexes a list of values, and any other id
    // looks up a child of a list of attributes. A kind mismatch, an out-of-range index or a scalar
    // on the way gives nullptr, and the root path gives the root itself.
    const ListValue* current = &root;
    for (const auto& element : path.GetPath()) {
        const Attribute* next = nullptr;
        if (IsItemId(*element)) {
            const std::uint32_t index = static_cast<const ListOfValuesItemId&>(*element).GetItemIndex();
            // An index equal to the count is already out of range: a list of 3 accepts 0 to 2.
            if (current->GetAttributeValueType() != AVTE_LISTOFVALUES || index >= current->GetNumberOfAttributes()) {
                return nullptr;
            }
            next = &current->GetAttributeByIndex(index);
        } else {
            if (current->GetAttributeValueType() != AVTE_LISTOFATTRIBUTES) return nullptr;
            next = static_cast<const ListOfAttributes*>(current)->GetAttribute(*element);
        }
        if (next == nullptr || !next->GetAttributeValue().IsList()) return nullptr;
        current = &next->GetAttributeValue().GetListValue();
    }
    return current;
}

AttributeValueEnum AttributeTranslator::GetExpectedSyntax(const SettingIdWithContext& path) {
    // The root is always a collection and needs no dictionary lookup.
    if (path.IsRoot()) return AVTE_LISTOFATTRIBUTES;
    try {
        std::vector<ListOfValuesItemId> items;
        const SettingId& setting = path.GetSetting(items);
        // A path that ends in a setting takes that setting's declared syntax.
        if (items.empty()) return setting.GetSyntax();
        // An item of a list of values; deeper item levels have no declared syntax of their own.
        return items.size() == 1 ? setting.GetUniqueSyntax() : AVTE_UNSPECIFIED;
    } catch (const KavonException&) {
        // A KavonException from the lookup becomes AVTE_UNSPECIFIED, which IsAcceptableSyntax
        // never accepts.
        return AVTE_UNSPECIFIED;
    }
}

bool AttributeTranslator::IsAcceptableSyntax(AttributeValueEnum expected, AttributeValueEnum given) noexcept {
    // An unknown syntax on either side is never acceptable, even when both sides are unknown.
    if (expected == AVTE_UNSPECIFIED || given == AVTE_UNSPECIFIED) return false;
    if (expected == given) return true;
    // Beyond an exact match, only a list of values in place of a non-list declaration passes; a
    // list of values where a list of attributes is declared fails.
    return given == AVTE_LISTOFVALUES && !IsListSyntax(expected);
}

}  // namespace pdcore
