#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/utilities/dictionary/dictionarykeyedindex.h"

namespace pdcore {

// An index with any number of entries per key, kept in the order in which they were indexed.
// It never owns entries, so it cannot be the primary index of a dictionary.
template <class Key, class Entry, class Less = std::less<Key>>
class DictionaryIndexWithDuplicate : public DictionaryKeyedIndex<Key, Entry, Less> {
public:
    bool AnyExist(const Key& key) const { return m_entries.find(key) != m_entries.end(); }

    std::size_t NumberOfEntries(const Key& key) const { return m_entries.count(key); }

    // The entries held under the key; empty when there are none.
    std::vector<const Entry*> GetEntryRefs(const Key& key) const {
        std::vector<const Entry*> entries;
        const auto [first, last] = m_entries.equal_range(key);
        for (auto it = first; it != last; ++it) entries.push_back(it->second);
        return entries;
    }

    // Always inserts, after the entries already held under the key.
    Entry* AddIndexEntry(Entry* entry, const Key& key) {
        if (entry == nullptr) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddIndexEntry").c_str(),
                              CKString("no entry to index"));
        }
        m_entries.emplace(key, entry);
        return entry;
    }

    Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool& moreKeys) override {
        if (entry == nullptr) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddIndexEntry").c_str(),
                              CKString("no entry to index"));
        }
        return AddIndexEntry(entry, this->GetKeyFromEntry(*entry, keyNumber, moreKeys));
    }

    // The first entry held under the entry's key 0, or null.
    Entry* GetActualIndexEntry(const Entry& entry) override {
        bool moreKeys = false;
        const auto found = m_entries.find(this->GetKeyFromEntry(entry, 0, moreKeys));
        return found == m_entries.end() ? nullptr : found->second;
    }

    void AddIndexEntriesTo(DictionaryIndex<Entry>& other) const override {
        std::unordered_set<const Entry*> fed;
        for (const auto& [key, entry] : m_entries) {
            if (!fed.insert(entry).second) continue;
            bool moreKeys = true;
            for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
                moreKeys = false;
                other.AddIndexEntry(entry, keyNumber, moreKeys);
            }
        }
    }

    void RemoveIndexEntries(const Entry& entry) override {
        // One pair per key of the entry, found before anything is erased so that a missing key
        // leaves the index as it was.
        std::vector<typename Map::iterator> pairs;
        for (const auto& key : this->GetKeysOfEntry(entry)) {
            const auto [first, last] = m_entries.equal_range(key);
            auto match = first;
            while (match != last &&
                   (match->second != &entry || std::find(pairs.begin(), pairs.end(), match) != pairs.end())) {
                ++match;
            }
            if (match == last) {
                const CKString function = GetFunctionText("RemoveIndexEntries");
                PDCORE_THROW_FROM(ExceptionUnknownKeyRequest, function.c_str(),
                                  this->DescribeFailure(function, "the entry is not held under the key ", key));
            }
            pairs.push_back(match);
        }
        for (const auto& pair : pairs) m_entries.erase(pair);
    }

    // A duplicate index owns nothing.
    void DestroyIndexedEntries() override {}

    void Dump() const override {
        PDCORE_LOG_DEBUG("%s: %zu pairs", GetFunctionText("Dump").c_str(), m_entries.size());
        for (const auto& [key, entry] : m_entries) {
            PDCORE_LOG_DEBUG("  %s -> %p", this->GetKeyNameForDebugDisplay(key).c_str(),
                             static_cast<const void*>(entry));
        }
    }

    bool HoldsIndexEntry(const Entry& stored, unsigned keyNumber, bool& moreKeys) const override {
        const auto [first, last] = m_entries.equal_range(this->GetKeyFromEntry(stored, keyNumber, moreKeys));
        return std::any_of(first, last, [&stored](const auto& pair) { return pair.second == &stored; });
    }

    // Removes the pair indexed last, which is the one a failed change has just added.
    void RemoveIndexEntry(const Entry& stored, unsigned keyNumber) override {
        bool moreKeys = false;
        const auto [first, last] = m_entries.equal_range(this->GetKeyFromEntry(stored, keyNumber, moreKeys));
        for (auto it = last; it != first;) {
            --it;
            if (it->second == &stored) {
                m_entries.erase(it);
                return;
            }
        }
    }

    bool CanOwnEntries() const override { return false; }

    Entry& TakeOwnershipOfEntry(std::unique_ptr<Entry>&&) override {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("TakeOwnershipOfEntry").c_str(),
                          CKString("a duplicate index cannot own entries"));
    }

    std::size_t GetNumberOfPairs() const noexcept { return m_entries.size(); }

    // Calls visit(key, entry) for every pair, in key order.
    template <class Visitor>
    void ForEachEntry(Visitor&& visit) const {
        for (const auto& [key, entry] : m_entries) visit(key, static_cast<const Entry&>(*entry));
    }

protected:
    std::vector<Entry*> GetNonConstEntryRefs(const Key& key) {
        std::vector<Entry*> entries;
        CollectEntriesUnderKey(key, entries);
        return entries;
    }

    void CollectEntriesUnderKey(const Key& key, std::vector<Entry*>& entries) const override {
        const auto [first, last] = m_entries.equal_range(key);
        for (auto it = first; it != last; ++it) entries.push_back(it->second);
    }

    static CKString GetFunctionText(const char* operation) {
        return DictionaryKeyedIndex<Key, Entry, Less>::GetFunctionText("DictionaryIndexWithDuplicate", operation);
    }

private:
    using Map = std::multimap<Key, Entry*, Less>;
    Map m_entries;
};

}  // namespace pdcore
