/*
 * Keeps an ordered set of shared context entries with a one-way wildcard flag, and provides an
 * iterator over it. While no wildcard is involved, a lookup is an exact set search; otherwise it
 * is a linear wildcard scan.
 */
#include "pdcore/constraintengine/ContextSet.h"

#include <algorithm>

#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

void ContextSet::Add(const FeatureIdWithContext& context) {
    // Copies the context into a new shared entry.
    Add(std::make_shared<const FeatureIdWithContext>(context));
}

void ContextSet::Add(const Entry& context) {
    // Null entries are ignored.
    if (!context) return;
    if (!m_hasWildcards) m_hasWildcards = context->ContainsWildcards();
    // A duplicate entry, one neither less nor greater than an existing entry, is dropped, and the
    // existing entry stays.
    m_entries.insert(context);
}

void ContextSet::Add(const ContextSet& other) {
    // Shares the other set's entries instead of copying them.
    for (const Entry& entry : other.m_entries) Add(entry);
}

void ContextSet::Erase(const FeatureIdWithContext& context) {
    // Scans linearly with exact equality, removes at most one entry, and leaves the wildcard flag
    // as it is.
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry->IsEqual(context); });
    if (found != m_entries.end()) m_entries.erase(found);
}

ContextSetIterator ContextSet::GetIterator() const {
    return ContextSetIterator(*this);
}

bool ContextSet::Contains(const FeatureIdWithContext& context) const {
    if (!m_hasWildcards && !context.ContainsWildcards()) {
        // A non-owning handle for the lookup.
        const Entry probe(Entry(), &context);
        return m_entries.find(probe) != m_entries.end();
    }
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry->IsEqualWithWildcards(context); });
}

bool operator==(const ContextSet& a, const ContextSet& b) {
    return std::equal(a.m_entries.begin(), a.m_entries.end(), b.m_entries.begin(), b.m_entries.end(),
                      [](const ContextSet::Entry& x, const ContextSet::Entry& y) { return x->IsEqual(*y); });
}

bool operator<(const ContextSet& a, const ContextSet& b) {
    return std::lexicographical_compare(
        a.m_entries.begin(), a.m_entries.end(), b.m_entries.begin(), b.m_entries.end(),
        [](const ContextSet::Entry& x, const ContextSet::Entry& y) { return x->LessThan(*y); });
}

const FeatureIdWithContext& ContextSetIterator::GetNext() {
    if (m_current == m_end) {
        PDCORE_THROW_FROM(ExceptionIteratorOutOfBounds, "ContextSetIterator::GetNext", "no more contexts in the set");
    }
    return **m_current++;
}

}  // namespace pdcore
