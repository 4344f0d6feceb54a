#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/CriticalResource.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/utilities/dictionary/dictionaryindex.h"
#include "pdcore/utilities/dictionary/dictionaryindexwithduplicate.h"
#include "pdcore/utilities/dictionary/dictionaryindexwithunique.h"
#include "pdcore/utilities/dictionary/dictionarytypenames.h"

namespace pdcore {

// A set of entries with any number of indexes over them. The first index added is the primary
// index: it owns the entries, and every index added later is filled from it. Entries never move,
// so references handed out stay valid until the dictionary is destroyed.
//
// Changes hold the dictionary's named lock; lookups go straight to an index and take none.
template <class Entry>
class Dictionary {
public:
    using Index = DictionaryIndex<Entry>;
    // Indexes a change is restricted to; indexes of other dictionaries in it are ignored.
    using IndexList = std::vector<const Index*>;

    Dictionary() : m_lock(GetLockNameForType()) {}
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    virtual ~Dictionary() {
        if (!m_indexes.empty()) m_indexes.front()->DestroyIndexedEntries();
        m_indexes.clear();
    }

    virtual void Dump() const {
        PDCORE_LOG_DEBUG("%s: %zu indexes", m_lock.GetName().c_str(), m_indexes.size());
        for (const auto& index : m_indexes) index->Dump();
    }

    // Appends an index. When entries exist the primary index first feeds them all into the new one,
    // so an index added late is complete; if that fails the dictionary is left as it was.
    template <class DerivedIndex>
    requires std::derived_from<DerivedIndex, Index> DerivedIndex& AddIndex(std::unique_ptr<DerivedIndex> index) {
        if (!index) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddIndex").c_str(), CKString("no index"));
        }
        OwnedCriticalResource hold(m_lock);
        if (m_indexes.empty()) {
            // Only an index that owns its entries can be primary; anything else would lose them.
            if (!index->CanOwnEntries()) {
                PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddIndex").c_str(),
                                  CKString("the primary index must be a unique index"));
            }
        } else {
            m_indexes.front()->AddIndexEntriesTo(*index);
        }
        DerivedIndex& added = *index;
        m_indexes.push_back(std::move(index));
        return added;
    }

    // Stores a new entry in every index; returns the stored entry. A key that is already held in a
    // unique index fails with ExceptionDuplicateDictionaryIndexEntry and leaves no trace in any index.
    Entry& AddEntry(std::unique_ptr<Entry> entry) { return AddEntryTo(std::move(entry), nullptr); }

    // The same, restricted to the listed indexes. A list without the primary index re-indexes the
    // stored entry that has the same primary key: the listed indexes gain the keys they do not yet
    // hold for it, and the passed entry is dropped.
    Entry& AddEntry(std::unique_ptr<Entry> entry, const IndexList& indexes) {
        return AddEntryTo(std::move(entry), &indexes);
    }

    // Overwrites the stored entry that has the primary key of `existing` with `newValues`; no index
    // is touched. A change that would alter any key of the indexes (the listed ones, or all) fails
    // with ExceptionInvalidArgument and changes nothing: use ReplaceEntryAndReIndex for that.
    // Returns the stored entry, or `existing` when nothing is stored under its key.
    const Entry& ChangeNonKeyValuesInEntry(const Entry& existing, const Entry& newValues) {
        return ChangeNonKeyValues(existing, newValues, nullptr);
    }
    const Entry& ChangeNonKeyValuesInEntry(const Entry& existing, const Entry& newValues, const IndexList& indexes) {
        return ChangeNonKeyValues(existing, newValues, &indexes);
    }

    // Overwrites the stored entry that has the primary key of `existing` with `newValues` and indexes
    // it again under its new keys, in every index or in the listed ones. The entry keeps its address.
    // When the new keys cannot be indexed the entry and the indexes are restored and the failure is
    // passed on. Returns the stored entry, or `existing` when nothing is stored under its key.
    const Entry& ReplaceEntryAndReIndex(const Entry& existing, const Entry& newValues) {
        return ReplaceAndReIndex(existing, newValues, nullptr);
    }
    const Entry& ReplaceEntryAndReIndex(const Entry& existing, const Entry& newValues, const IndexList& indexes) {
        return ReplaceAndReIndex(existing, newValues, &indexes);
    }

    // Overwrites the stored entry that has the primary key of `existing` with `newValues`, whose
    // keys must include every key the entry has now, and adds in the listed indexes only the keys
    // it does not hold yet. Keys held stay where they are, so a duplicate index keeps the order of
    // its entries. When a new key cannot be indexed nothing changes and the failure is passed on.
    // Returns the stored entry, or `existing` when nothing is stored under its key.
    const Entry& ReplaceEntryAndAddNewKeys(const Entry& existing, const Entry& newValues, const IndexList& indexes) {
        OwnedCriticalResource hold(m_lock);
        Entry* stored = FindStoredEntry(existing);
        if (stored == nullptr) return existing;
        Entry previous(*stored);
        std::vector<AddedKey> journal;
        try {
            *stored = newValues;
            IndexEntry(*stored, GetTargets(&indexes), true, journal);
        } catch (...) {
            UndoIndexing(*stored, journal);
            *stored = previous;
            throw;
        }
        return *stored;
    }

    std::size_t GetNumberOfIndexes() const noexcept { return m_indexes.size(); }
    // The lock held around changes; callers may hold it across several of them.
    CriticalResource& GetCriticalResource() noexcept { return m_lock; }
    const CKString& GetLockName() const noexcept { return m_lock.GetName(); }

    // Every dictionary of one entry type shares this lock name: "class Dictionary<class Entry>".
    static CKString GetLockNameForType() {
        return "class " + DictionaryTypeNames::TemplateName("Dictionary", {DictionaryTypeNames::Of<Entry>()});
    }

private:
    struct AddedKey {
        Index* index;
        unsigned keyNumber;
    };

    static CKString GetFunctionText(const char* operation) {
        return DictionaryTypeNames::TemplateName("Dictionary", {DictionaryTypeNames::Of<Entry>()}) + "::" + operation;
    }

    // This dictionary's indexes in the order of addition, restricted to the list when there is one.
    std::vector<Index*> GetTargets(const IndexList* list) const {
        std::vector<Index*> targets;
        for (const auto& index : m_indexes) {
            if (list == nullptr || std::find(list->begin(), list->end(), index.get()) != list->end()) {
                targets.push_back(index.get());
            }
        }
        return targets;
    }

    // Indexes the stored entry under all its keys in the targets, noting each key in the journal
    // before it is added so that a failure can be undone.
    static void IndexEntry(Entry& stored, const std::vector<Index*>& targets, bool skipHeldKeys,
                           std::vector<AddedKey>& journal) {
        for (Index* index : targets) {
            bool moreKeys = true;
            for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
                moreKeys = false;
                if (skipHeldKeys && index->HoldsIndexEntry(stored, keyNumber, moreKeys)) continue;
                journal.push_back({index, keyNumber});
                index->AddIndexEntry(&stored, keyNumber, moreKeys);
            }
        }
    }

    static void UndoIndexing(const Entry& stored, const std::vector<AddedKey>& journal) noexcept {
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            try {
                it->index->RemoveIndexEntry(stored, it->keyNumber);
            } catch (...) {
                // Keep undoing the rest; the failure being reported is the original one.
            }
        }
    }

    // Puts the stored entry back under the keys it had, after its removal from those indexes.
    static void RestoreIndexing(Entry& stored, const std::vector<Index*>& targets) noexcept {
        try {
            std::vector<AddedKey> journal;
            IndexEntry(stored, targets, true, journal);
        } catch (...) {
            // The keys were free a moment ago under the same lock; nothing sensible is left to do.
        }
    }

    Entry& AddEntryTo(std::unique_ptr<Entry> entry, const IndexList* list) {
        if (!entry) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddEntry").c_str(), CKString("no entry"));
        }
        OwnedCriticalResource hold(m_lock);
        if (m_indexes.empty()) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddEntry").c_str(),
                              CKString("the dictionary has no index to store the entry in"));
        }
        Index& primary = *m_indexes.front();
        const auto targets = GetTargets(list);
        std::vector<AddedKey> journal;

        if (list != nullptr && std::find(list->begin(), list->end(), &primary) == list->end()) {
            Entry* stored = primary.GetActualIndexEntry(*entry);
            if (stored == nullptr) {
                PDCORE_THROW_FROM(ExceptionUnknownKeyRequest, GetFunctionText("AddEntry").c_str(), CKString());
            }
            try {
                IndexEntry(*stored, targets, true, journal);
            } catch (...) {
                UndoIndexing(*stored, journal);
                throw;
            }
            return *stored;
        }

        try {
            IndexEntry(*entry, targets, false, journal);
            return primary.TakeOwnershipOfEntry(std::move(entry));
        } catch (...) {
            if (entry) UndoIndexing(*entry, journal);
            throw;
        }
    }

    Entry* FindStoredEntry(const Entry& existing) const {
        return m_indexes.empty() ? nullptr : m_indexes.front()->GetActualIndexEntry(existing);
    }

    const Entry& ChangeNonKeyValues(const Entry& existing, const Entry& newValues, const IndexList* list) {
        OwnedCriticalResource hold(m_lock);
        Entry* stored = FindStoredEntry(existing);
        if (stored == nullptr) return existing;
        for (const Index* index : GetTargets(list)) {
            if (!index->AreEntriesIndexedIdentically(*stored, newValues)) {
                PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("ChangeNonKeyValuesInEntry").c_str(),
                                  CKString("the new values change a key of the entry"));
            }
        }
        *stored = newValues;
        return *stored;
    }

    const Entry& ReplaceAndReIndex(const Entry& existing, const Entry& newValues, const IndexList* list) {
        OwnedCriticalResource hold(m_lock);
        Entry* stored = FindStoredEntry(existing);
        if (stored == nullptr) return existing;
        const auto targets = GetTargets(list);
        Entry previous(*stored);

        std::size_t removed = 0;
        try {
            for (; removed < targets.size(); ++removed) targets[removed]->RemoveIndexEntries(*stored);
        } catch (...) {
            RestoreIndexing(*stored, std::vector<Index*>(targets.begin(), targets.begin() + removed));
            throw;
        }

        std::vector<AddedKey> journal;
        try {
            *stored = newValues;
            IndexEntry(*stored, targets, false, journal);
        } catch (...) {
            UndoIndexing(*stored, journal);
            try {
                *stored = previous;
            } catch (...) {
                // Leave what could be assigned; the indexes are restored from it below.
            }
            RestoreIndexing(*stored, targets);
            throw;
        }
        return *stored;
    }

    CriticalResource m_lock;  // declared first: destroyed after the indexes and entries
    std::vector<std::unique_ptr<Index>> m_indexes;
};

}  // namespace pdcore
