#pragma once

#include <memory>
#include <vector>

namespace pdcore {

// One index of a Dictionary: maps keys computed from an entry to that entry. The first index of a
// dictionary (its primary index) owns the entries; every other index only refers to them.
template <class Entry>
class DictionaryIndex {
public:
    DictionaryIndex() = default;
    DictionaryIndex(const DictionaryIndex&) = delete;
    DictionaryIndex& operator=(const DictionaryIndex&) = delete;
    virtual ~DictionaryIndex() = default;

    // The stored entry that has the same key (key number 0) as the given one, or null.
    virtual Entry* GetActualIndexEntry(const Entry& entry) = 0;
    // Indexes the entry under its key of that number; moreKeys tells whether the entry has a further key.
    virtual Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool& moreKeys) = 0;
    // Feeds every entry of this index, once each, into another index.
    virtual void AddIndexEntriesTo(DictionaryIndex& other) const = 0;
    // Removes every key of the stored entry; a key not held for it fails and leaves the index unchanged.
    virtual void RemoveIndexEntries(const Entry& entry) = 0;
    // Deletes the entries this index owns (only a primary index owns any) and forgets them.
    virtual void DestroyIndexedEntries() = 0;
    // True when both entries yield the same set of keys.
    virtual bool AreEntriesIndexedIdentically(const Entry& first, const Entry& second) const = 0;
    virtual void Dump() const = 0;
    // The stored entries held under any key of the given entry, each once, in key order.
    virtual std::vector<const Entry*> GetActualIndexEntries(const Entry& entry) const = 0;
    virtual std::vector<Entry*> GetActualIndexEntries(const Entry& entry) = 0;

    // What the dictionary needs to keep every index consistent when a change fails half-way.

    // True when the index holds this very entry under its key of that number.
    virtual bool HoldsIndexEntry(const Entry& stored, unsigned keyNumber, bool& moreKeys) const = 0;
    // Removes this very entry from under its key of that number, when it is held there.
    virtual void RemoveIndexEntry(const Entry& stored, unsigned keyNumber) = 0;
    // Whether the index can serve as primary index and own the entries.
    virtual bool CanOwnEntries() const = 0;
    // Takes ownership of an entry that is already indexed here; returns it. On failure the caller
    // still owns the entry.
    virtual Entry& TakeOwnershipOfEntry(std::unique_ptr<Entry>&& entry) = 0;
};

}  // namespace pdcore
