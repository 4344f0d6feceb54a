/*
 * Declares an ordered, duplicate-free set of value identifiers backed by std::set, plus a
 * forward-only iterator over it. Sets compare with each other by their contents, so they can serve
 * as ordered operands. The iterator keeps the set's begin and end positions from construction and
 * hands out values one at a time through MoreValues and GetNext.
 */
#pragma once

#include <set>
#include <vector>

#include "pdcore/datamodel/attributes/ValueId.h"

namespace pdcore {

// Forward-declared because ValSet::GetIterator names it before the class is defined.
class ValSetIterator;

// An ordered set of values (by value enumeration, no duplicates) that a condition or a disable
// constraint names.
class ValSet {
public:
    ValSet() = default;
    explicit ValSet(const std::vector<ValueId>& values);
    // Up to 30 values for generated tables; the list ends at the first -1.
    explicit ValSet(DataModelIds::tagValueEnum v1, DataModelIds::tagValueEnum v2 = NoValue(),
                    DataModelIds::tagValueEnum v3 = NoValue(), DataModelIds::tagValueEnum v4 = NoValue(),
                    DataModelIds::tagValueEnum v5 = NoValue(), DataModelIds::tagValueEnum v6 = NoValue(),
                    DataModelIds::tagValueEnum v7 = NoValue(), DataModelIds::tagValueEnum v8 = NoValue(),
                    DataModelIds::tagValueEnum v9 = NoValue(), DataModelIds::tagValueEnum v10 = NoValue(),
                    DataModelIds::tagValueEnum v11 = NoValue(), DataModelIds::tagValueEnum v12 = NoValue(),
                    DataModelIds::tagValueEnum v13 = NoValue(), DataModelIds::tagValueEnum v14 = NoValue(),
                    DataModelIds::tagValueEnum v15 = NoValue(), DataModelIds::tagValueEnum v16 = NoValue(),
                    DataModelIds::tagValueEnum v17 = NoValue(), DataModelIds::tagValueEnum v18 = NoValue(),
                    DataModelIds::tagValueEnum v19 = NoValue(), DataModelIds::tagValueEnum v20 = NoValue(),
                    DataModelIds::tagValueEnum v21 = NoValue(), DataModelIds::tagValueEnum v22 = NoValue(),
                    DataModelIds::tagValueEnum v23 = NoValue(), DataModelIds::tagValueEnum v24 = NoValue(),
                    DataModelIds::tagValueEnum v25 = NoValue(), DataModelIds::tagValueEnum v26 = NoValue(),
                    DataModelIds::tagValueEnum v27 = NoValue(), DataModelIds::tagValueEnum v28 = NoValue(),
                    DataModelIds::tagValueEnum v29 = NoValue(), DataModelIds::tagValueEnum v30 = NoValue());

    // Adding a value already present does nothing, and neither does erasing one that is absent.
    void Add(const ValueId& value) { m_values.insert(value); }
    void Erase(const ValueId& value) { m_values.erase(value); }
    void Clear() noexcept { m_values.clear(); }
    // Membership is found through the set's ordering of ValueId, not by identity.
    bool Contains(const ValueId& value) const { return m_values.count(value) != 0; }
    std::size_t GetSize() const noexcept { return m_values.size(); }
    bool IsEmpty() const noexcept { return m_values.empty(); }
    ValSetIterator GetIterator() const;
    // Exposes the underlying set for ordered range-for loops; the reference lives only as long as
    // this ValSet.
    const std::set<ValueId>& GetValues() const noexcept { return m_values; }

    friend bool operator==(const ValSet& a, const ValSet& b) { return a.m_values == b.m_values; }
    friend bool operator!=(const ValSet& a, const ValSet& b) { return !(a == b); }
    // Lexicographic over the sorted values, so {A} sorts before {A, B}, and the empty set sorts
    // before every other set.
    friend bool operator<(const ValSet& a, const ValSet& b) { return a.m_values < b.m_values; }

private:
    // The sentinel that ends the variadic constructor's list; it is also the default for each
    // unused argument.
    static constexpr DataModelIds::tagValueEnum NoValue() { return static_cast<DataModelIds::tagValueEnum>(-1); }

    std::set<ValueId> m_values;
};

// Walks a value set in order. The set must outlive the iterator and stay unchanged.
class ValSetIterator {
public:
    // Only the begin and end positions are kept, not the set, so the end is fixed when the
    // iterator is made.
    explicit ValSetIterator(const ValSet& set) : m_current(set.GetValues().begin()), m_end(set.GetValues().end()) {}

    bool MoreValues() const noexcept { return m_current != m_end; }
    // Throws ExceptionIteratorOutOfBounds past the end.
    const ValueId& GetNext();

private:
    std::set<ValueId>::const_iterator m_current;
    std::set<ValueId>::const_iterator m_end;
};

}  // namespace pdcore
