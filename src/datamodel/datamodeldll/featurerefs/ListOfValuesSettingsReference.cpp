/*
 * Answers membership and listing questions over a list of option values, which the view either
 * borrows or owns. Each query walks the list with ForEachId. That walk skips items that are not
 * options and gives each option's AttributeId to a visitor, which filters by id kind. Iteration
 * uses a ListOfValuesSettingsReferenceIterator made from this view's list pointer. IsValid guards
 * both Increment and the reads: Increment does nothing on a bad iterator, while the reads throw.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesSettingsReference.h"

#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

namespace {

const OptionValue& AsOption(const AttributeValue& value, const char* function) {
    // The type is tested before the static_cast, so a non-option item becomes
    // ExceptionFeatureIsOfADifferentType instead of a wrong cast.
    if (value.GetAttributeValueType() != AVTE_OPTION) {
        PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, function,
                          CKString("the item is a ") + GetAttributeValueEnumDebugString(value.GetAttributeValueType()));
    }
    return static_cast<const OptionValue&>(value);
}

}  // namespace

ListOfValuesSettingsReference::ListOfValuesSettingsReference(const ListOfValues& list)
    : m_list(&list, [](const ListOfValues*) {}) {}

ListOfValuesSettingsReference::ListOfValuesSettingsReference(std::unique_ptr<const ListOfValues> list)
    : m_list(std::move(list)) {}

template <typename Visit>
void ListOfValuesSettingsReference::ForEachId(Visit&& visit) const {
    // A view with no list behaves as an empty one.
    if (m_list == nullptr) return;
    for (const auto& element : m_list->GetElements()) {
        const AttributeValue& value = element->GetAttributeValue();
        if (value.GetAttributeValueType() == AVTE_OPTION) visit(static_cast<const OptionValue&>(value).GetValue());
    }
}

bool ListOfValuesSettingsReference::IsFeatureIdInList(const FeatureId& feature) const {
    bool found = false;
    ForEachId([&](const AttributeId& id) {
        // The kind is tested before IsEqual, so a value id never matches a feature query. Once
        // something is found, the rest of the walk cannot change found.
        found = found || (id.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE && id.IsEqual(feature));
    });
    return found;
}

bool ListOfValuesSettingsReference::IsValueIdInList(const ValueId& value) const {
    bool found = false;
    ForEachId([&](const AttributeId& id) {
        found = found || (id.GetAttributeIdEnum() == AttributeId::AIDE_VALUE && id.IsEqual(value));
    });
    return found;
}

void ListOfValuesSettingsReference::GetSetOfFeatures(std::set<FeatureId>& features) const {
    ForEachId([&](const AttributeId& id) {
        // The set forms drop duplicates and keep ids ordered. The vector forms keep list order and
        // duplicates, and append to whatever the caller's container already holds.
        if (id.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE) features.insert(static_cast<const FeatureId&>(id));
    });
}

void ListOfValuesSettingsReference::GetSetOfValues(std::set<ValueId>& values) const {
    ForEachId([&](const AttributeId& id) {
        if (id.GetAttributeIdEnum() == AttributeId::AIDE_VALUE) values.insert(static_cast<const ValueId&>(id));
    });
}

void ListOfValuesSettingsReference::GetVectorOfFeatures(std::vector<FeatureId>& features) const {
    ForEachId([&](const AttributeId& id) {
        if (id.GetAttributeIdEnum() == AttributeId::AIDE_FEATURE) features.push_back(static_cast<const FeatureId&>(id));
    });
}

void ListOfValuesSettingsReference::GetVectorOfValues(std::vector<ValueId>& values) const {
    ForEachId([&](const AttributeId& id) {
        if (id.GetAttributeIdEnum() == AttributeId::AIDE_VALUE) values.push_back(static_cast<const ValueId&>(id));
    });
}

std::shared_ptr<const std::vector<ValueId>> ListOfValuesSettingsReference::GetSharedVectorOfValues() const {
    // Every call builds a new vector, so callers never share results from earlier calls.
    auto values = std::make_shared<std::vector<ValueId>>();
    GetVectorOfValues(*values);
    return values;
}

CKString ListOfValuesSettingsReference::GetSemaDisplayStringForValueList() const {
    std::vector<ValueId> values;
    GetVectorOfValues(values);
    return ValueId::GetSemaDisplayStringForValueList(values);
}

ListOfValuesSettingsReferenceIterator ListOfValuesSettingsReference::GetIterator() const {
    if (m_list == nullptr) return {};
    return ListOfValuesSettingsReferenceIterator(m_list);
}

bool ListOfValuesSettingsReference::IsValid(const ListOfValuesSettingsReferenceIterator& iterator) const {
    // The iterator must have a position, must have been made from this very list, and must not be
    // done. A default-constructed iterator fails the first test.
    return iterator.m_iterator.has_value() && iterator.m_list == m_list && !iterator.m_iterator->IsDone();
}

void ListOfValuesSettingsReference::Increment(ListOfValuesSettingsReferenceIterator& iterator) const {
    if (IsValid(iterator)) iterator.m_iterator->Next();
}

ValueId ListOfValuesSettingsReference::GetValue(const ListOfValuesSettingsReferenceIterator& iterator) const {
    if (!IsValid(iterator)) {
        PDCORE_THROW_FROM(ExceptionIteratorOutOfBounds, "ListOfValuesSettingsReference::GetValue",
                          CKString("the iterator is past the end of the list"));
    }
    // A valid position holding a non-option item throws the type exception through AsOption.
    return AsOption(iterator.m_iterator->GetCurrentValue(), "ListOfValuesSettingsReference::GetValue")
        .GetValueIdValue();
}

FeatureId ListOfValuesSettingsReference::GetFeature(const ListOfValuesSettingsReferenceIterator& iterator) const {
    if (!IsValid(iterator)) {
        PDCORE_THROW_FROM(ExceptionIteratorOutOfBounds, "ListOfValuesSettingsReference::GetFeature",
                          CKString("the iterator is past the end of the list"));
    }
    return AsOption(iterator.m_iterator->GetCurrentValue(), "ListOfValuesSettingsReference::GetFeature")
        .GetFeatureIdValue();
}

}  // namespace pdcore
