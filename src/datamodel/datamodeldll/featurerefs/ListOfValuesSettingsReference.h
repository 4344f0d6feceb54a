#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A position in the list of a ListOfValuesSettingsReference. It keeps the list alive.
class ListOfValuesSettingsReferenceIterator {
public:
    ListOfValuesSettingsReferenceIterator() = default;

private:
    friend class ListOfValuesSettingsReference;
    explicit ListOfValuesSettingsReferenceIterator(std::shared_ptr<const ListOfValues> list)
        : m_list(std::move(list)), m_iterator(std::in_place, *m_list) {}

    std::shared_ptr<const ListOfValues> m_list;
    std::optional<ListOfValuesIterator> m_iterator;
};

// A read view on a list of option values whose items hold value ids or feature ids: the value
// accessors read the former, the feature accessors the latter, and skip the other items. Copies
// share the list.
class ListOfValuesSettingsReference {
public:
    // An empty view.
    ListOfValuesSettingsReference() = default;
    // Views a list owned elsewhere, which must outlive this view and its iterators.
    explicit ListOfValuesSettingsReference(const ListOfValues& list);
    // Takes the list over.
    explicit ListOfValuesSettingsReference(std::unique_ptr<const ListOfValues> list);

    std::size_t GetSize() const noexcept { return m_list == nullptr ? 0 : m_list->GetNumberOfAttributes(); }
    bool IsFeatureIdInList(const FeatureId& feature) const;
    bool IsValueIdInList(const ValueId& value) const;
    void GetSetOfFeatures(std::set<FeatureId>& features) const;
    void GetSetOfValues(std::set<ValueId>& values) const;
    // In list order.
    void GetVectorOfFeatures(std::vector<FeatureId>& features) const;
    void GetVectorOfValues(std::vector<ValueId>& values) const;
    std::shared_ptr<const std::vector<ValueId>> GetSharedVectorOfValues() const;
    // "'a', 'b', 'c'" from the value names.
    CKString GetSemaDisplayStringForValueList() const;

    ListOfValuesSettingsReferenceIterator GetIterator() const;
    bool IsValid(const ListOfValuesSettingsReferenceIterator& iterator) const;
    void Increment(ListOfValuesSettingsReferenceIterator& iterator) const;
    // The item at the iterator; an iterator past the end throws ExceptionIteratorOutOfBounds, an
    // item of the other kind ExceptionInappropriateAttributeId, a non-option item
    // ExceptionFeatureIsOfADifferentType.
    ValueId GetValue(const ListOfValuesSettingsReferenceIterator& iterator) const;
    FeatureId GetFeature(const ListOfValuesSettingsReferenceIterator& iterator) const;

private:
    // Calls visit with the identifier of every option item, in list order.
    template <typename Visit>
    void ForEachId(Visit&& visit) const;

    std::shared_ptr<const ListOfValues> m_list;
};

}  // namespace pdcore
