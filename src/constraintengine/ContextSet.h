#pragma once

#include <memory>
#include <set>

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

class ContextSetIterator;

// The contexts in which a feature is meant, in path order. Once an entry with wildcards has been
// added, every lookup is a wildcard scan, even after that entry is erased or the set cleared:
// the flag only ever goes from clear to set.
class ContextSet {
public:
    using Entry = std::shared_ptr<const FeatureIdWithContext>;

    ContextSet() = default;

    void Add(const FeatureIdWithContext& context);
    void Add(const Entry& context);
    void Add(const ContextSet& other);
    void Erase(const FeatureIdWithContext& context);
    void Clear() noexcept { m_entries.clear(); }
    std::size_t GetSize() const noexcept { return m_entries.size(); }
    bool HasWildcards() const noexcept { return m_hasWildcards; }
    ContextSetIterator GetIterator() const;
    // Exact lookup while no wildcards are involved; otherwise the first entry equal under
    // wildcard matching.
    bool Contains(const FeatureIdWithContext& context) const;

    struct EntryLess {
        bool operator()(const Entry& a, const Entry& b) const { return a->LessThan(*b); }
    };
    using Entries = std::set<Entry, EntryLess>;
    const Entries& GetEntries() const noexcept { return m_entries; }

    friend bool operator==(const ContextSet& a, const ContextSet& b);
    friend bool operator!=(const ContextSet& a, const ContextSet& b) { return !(a == b); }
    friend bool operator<(const ContextSet& a, const ContextSet& b);

private:
    Entries m_entries;
    bool m_hasWildcards = false;
};

// Walks a context set in order. The set must outlive the iterator and stay unchanged.
class ContextSetIterator {
public:
    explicit ContextSetIterator(const ContextSet& set)
        : m_current(set.GetEntries().begin()), m_end(set.GetEntries().end()) {}

    bool MoreContexts() const noexcept { return m_current != m_end; }
    // Throws ExceptionIteratorOutOfBounds past the end.
    const FeatureIdWithContext& GetNext();

private:
    ContextSet::Entries::const_iterator m_current;
    ContextSet::Entries::const_iterator m_end;
};

}  // namespace pdcore
