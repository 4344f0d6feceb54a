/*
 * Backs ValueId, the handle for one value of an option feature, with the shared value dictionary.
 * An id stores the value enumeration and caches a pointer to the dictionary entry, fetched on
 * first use; names, display strings, syntax and associated features are all read from that entry.
 * Creating values and making features share values happen while the named critical resource is
 * held. Enumerations for new values come from a process-wide atomic counter. ListOfValuesItemId is
 * a plain index id with no dictionary behind it.
 */
#include "pdcore/datamodel/attributes/ValueId.h"

#include <atomic>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionaryEntry.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/platform/core/CriticalResource.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// fetch_add returns the old value, so the first generated enumeration is VALUE_FIRST_DYNAMIC
// itself and each later call gives one more; ids in this range report themselves as dynamically
// generated.
std::atomic<std::int32_t> g_nextValue{VALUE_FIRST_DYNAMIC};
// Name of the critical resource held around the dictionary changes made in this file.
const char* const kValueNameMapResource = "ValueIdStringMapResource";

}  // namespace

// m_entry is declared before m_value, so it is initialised first and m_value can read the
// enumeration from the entry just found.
ValueId::ValueId(const FeatureId& feature, const CKString& name)
    : AttributeId(AIDE_VALUE),
      m_entry(&GetValueDictionaryInstance().GetValueEntryRef(feature.GetFeatureEnum(), name)),
      m_value(m_entry->GetValueEnum()) {}

const ValueDictionaryEntry& ValueId::GetEntry() const {
    // Filled on first use; the member is mutable so const readers can fill it. Ids built from a
    // bare enumeration start with no entry.
    if (m_entry == nullptr) m_entry = &GetValueDictionaryInstance().GetValueEntryRef(m_value);
    return *m_entry;
}

bool ValueId::IsEqual(const AttributeId& other) const {
    return other.GetAttributeIdEnum() == AIDE_VALUE && static_cast<const ValueId&>(other).m_value == m_value;
}

bool ValueId::IsEqualWithWildcards(const AttributeId& other) const {
    if (other.GetAttributeIdEnum() != AIDE_VALUE) return false;
    const auto otherValue = static_cast<const ValueId&>(other).m_value;
    // A wildcard on either side matches any value here, while IsEqual treats VALUE_ANY as one
    // ordinary value.
    return m_value == VALUE_ANY || otherValue == VALUE_ANY || otherValue == m_value;
}

bool ValueId::LessThan(const AttributeId& other) const {
    // Ids of other kinds are ordered by the attribute id enumeration, which keeps one order across
    // mixed kinds.
    if (other.GetAttributeIdEnum() != AIDE_VALUE) return AIDE_VALUE < other.GetAttributeIdEnum();
    return m_value < static_cast<const ValueId&>(other).m_value;
}

CKString ValueId::GetDumpDisplayString(bool) const {
    const long number = m_value;
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    // Checked before GetEntry so that an enumeration with no entry prints a placeholder instead of
    // failing the lookup; for example, 42 gives "'?' (UNKNOWN!) 42 (0x2a)".
    if (!dictionary.Exists(m_value)) {
        return KavonUtilities::SafeFormatString("'%s' (%s) %ld (0x%lx)", "?", "UNKNOWN!", number, number);
    }
    const ValueDictionaryEntry& entry = GetEntry();
    return KavonUtilities::SafeFormatString("'%s' (%s) %ld (0x%lx)", entry.GetName().c_str(),
                                            entry.GetDisplayString().c_str(), number, number);
}

const CKString& ValueId::GetValueName() const {
    return GetEntry().GetName();
}
const CKString& ValueId::GetDisplayString() const {
    return GetEntry().GetDisplayString();
}
AttributeValueEnum ValueId::GetSyntax() const {
    return GetEntry().GetSyntax();
}
const FeatureIdList& ValueId::GetAssociatedFeatures() const {
    return GetEntry().GetAssociatedFeatures();
}

void ValueId::ChangeAssociatedDisplayString(const CKString& displayString) const {
    // The entry is copied, changed and handed to the dictionary, which returns the entry it now
    // stores; m_entry is repointed to it so this id reads the new text.
    ValueDictionaryEntry changed = GetEntry();
    changed.SetDisplayString(displayString);
    m_entry = &GetValueDictionaryInstance().ChangeNonKeyValuesInEntry(GetEntry(), changed);
}

bool ValueId::IsAssociatedWithThisFeature(const FeatureId& feature) const {
    return GetAssociatedFeatures().IsFeatureInList(feature);
}

// Associated with the wildcard feature, as the unspecified value is.
bool ValueId::IsAssociatedWithAnyFeature() const {
    return GetAssociatedFeatures().IsFeatureInList(FeatureId(FEATURE_ANY));
}

bool ValueId::DoesValueIdExist(const FeatureId& feature, const CKString& name) {
    return GetValueDictionaryInstance().Exists(feature.GetFeatureEnum(), name);
}

bool ValueId::DoesValueIdExist(tagValueEnum value) {
    return GetValueDictionaryInstance().Exists(value);
}

tagValueEnum ValueId::GenerateValueEnum() {
    return static_cast<tagValueEnum>(g_nextValue.fetch_add(1));
}

ValueId ValueId::GetValueIdForStringValue(const FeatureId& feature, const CKString& name,
                                          const CKString& displayString) {
    // The existence check and the creation both run while this resource is held, so no other
    // holder can add the name between them.
    OwnedCriticalResource lock{CKString(kValueNameMapResource)};
    if (DoesValueIdExist(feature, name)) return ValueId(feature, name);
    return CreateNewValue(feature, name, displayString);
}

ValueId ValueId::CreateNewValue(const FeatureId& feature, const CKString& name, const CKString& displayString,
                                tagValueEnum requested) {
    OwnedCriticalResource lock{CKString(kValueNameMapResource)};
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    const tagFeatureEnum featureEnum = feature.GetFeatureEnum();
    // Checked again under the lock so that a value added since the caller looked is returned
    // rather than duplicated.
    if (dictionary.Exists(featureEnum, name)) return ValueId(feature, name);

    // A feature that shares its values with others takes the existing value of that name.
    if (FeatureId::DoesFeatureIdExist(featureEnum)) {
        for (const FeatureId& sibling : feature.GetFeaturesWithSameValues()) {
            if (!dictionary.Exists(sibling.GetFeatureEnum(), name)) continue;
            const ValueDictionaryEntry& existing = dictionary.GetValueEntryRef(sibling.GetFeatureEnum(), name);
            ValueDictionaryEntry extended = existing;
            extended.AddAssociatedFeature(feature);
            const ValueDictionaryEntry& stored =
                dictionary.ReplaceEntryAndIndexForNewAssociatedFeature(existing, extended, feature);
            // m_entry is set to the stored entry so the first read needs no lookup.
            ValueId shared(stored.GetValueEnum());
            shared.m_entry = &stored;
            return shared;
        }
    }

    // The requested enumeration is kept only if it is not the wildcard and not in use; otherwise
    // the counter is drawn until a free number comes up. With the default request the value is
    // therefore always generated.
    tagValueEnum value = requested;
    while (value == VALUE_ANY || dictionary.Exists(value)) value = GenerateValueEnum();
    const ValueDictionaryEntry& stored = dictionary.AddNewEntry(
        std::make_unique<ValueDictionaryEntry>(value, FeatureIdList{featureEnum}, AVTE_OPTION, name, displayString));
    ValueId created(value);
    created.m_entry = &stored;
    return created;
}

void ValueId::AssociateFeatureWithValues(const FeatureId& target, const FeatureId& source) {
    OwnedCriticalResource lock{CKString(kValueNameMapResource)};
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    for (const ValueDictionaryEntry* entry : dictionary.GetValueEntryRefs(source.GetFeatureEnum())) {
        // An entry is skipped if the target already has it, or if the target already has a
        // different value under the same name, so a name keeps one value per feature.
        if (entry->GetAssociatedFeatures().IsFeatureInList(target)) continue;
        if (dictionary.Exists(target.GetFeatureEnum(), entry->GetName())) continue;  // name taken by another value
        ValueDictionaryEntry extended = *entry;
        extended.AddAssociatedFeature(target);
        dictionary.ReplaceEntryAndIndexForNewAssociatedFeature(*entry, extended, target);
    }
}

void ValueId::ShareValuesBetweenTheseFeatures(const FeatureId& a, const FeatureId& b) {
    // In the second pass, a's values are already associated with a and are skipped, so each
    // direction adds only what the other feature lacked.
    AssociateFeatureWithValues(b, a);
    AssociateFeatureWithValues(a, b);
}

CKString ValueId::GetSemaDisplayStringForValueList(const std::vector<ValueId>& values) {
    CKString text;
    for (const ValueId& value : values) {
        // The separator goes only between items: {x, y} gives "'x', 'y'", and an empty list gives
        // an empty text.
        if (!text.IsEmpty()) text += ", ";
        text += "'" + value.GetValueName() + "'";
    }
    return text;
}

bool ListOfValuesItemId::IsEqual(const AttributeId& other) const {
    // Equal only to another item id with the same index; item ids have no wildcard.
    return other.GetAttributeIdEnum() == AIDE_ITEM_ID &&
           static_cast<const ListOfValuesItemId&>(other).m_index == m_index;
}

bool ListOfValuesItemId::LessThan(const AttributeId& other) const {
    // Other id kinds are ordered by the attribute id enumeration before any indexes are compared.
    if (other.GetAttributeIdEnum() != AIDE_ITEM_ID) return AIDE_ITEM_ID < other.GetAttributeIdEnum();
    return m_index < static_cast<const ListOfValuesItemId&>(other).m_index;
}

CKString ListOfValuesItemId::GetDumpDisplayString(bool) const {
    return KavonUtilities::SafeFormatString("ListOfValuesItemId %ld", static_cast<long>(m_index));
}

}  // namespace pdcore
