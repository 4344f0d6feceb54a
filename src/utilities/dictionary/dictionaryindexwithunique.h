#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/utilities/dictionary/dictionarykeyedindex.h"
#include "pdcore/utilities/dictionary/dictionarykeytables.h"

namespace pdcore {

// An index with at most one entry per key. As the primary index of a dictionary it owns the entries.
// Lookups take no lock: they return references into the dictionary. They are ordered-map searches,
// or go to the KeyTable kept beside the map when the index has one (see dictionarykeytables.h).
template <class Key, class Entry, class Less = std::less<Key>, class KeyTable = NoKeyTable<Key, Entry>>
class DictionaryIndexWithUnique : public DictionaryKeyedIndex<Key, Entry, Less> {
public:
    bool Exists(const Key& key) const { return Search(key) != nullptr; }

    // The entry under key, or nullptr: one search where Exists and GetEntryRef take two.
    const Entry* FindEntry(const Key& key) const { return Search(key); }

    // The same for text keys, without building a key.
    const Entry* FindEntry(std::string_view key) const requires std::same_as<Key, CKString> {
        if constexpr (requires { m_table.FindText(key); }) {
            return m_table.FindText(key);
        } else {
            const auto found = m_entries.find(key);
            return found != m_entries.end() ? found->second : nullptr;
        }
    }
    // Text that converts both to a key and to a view is taken as a view.
    const Entry* FindEntry(const char* key) const requires std::same_as<Key, CKString> {
        return FindEntry(std::string_view(key));
    }
    const Entry* FindEntry(const std::string& key) const requires std::same_as<Key, CKString> {
        return FindEntry(std::string_view(key));
    }

    const Entry& GetEntryRef(const Key& key) const {
        const Entry* found = Search(key);
        if (found == nullptr) {
            ThrowUnknownKey("GetEntryRef", key);
        }
        return *found;
    }

    Entry& GetNonConstEntryRef(const Key& key) {
        Entry* found = Search(key);
        if (found == nullptr) {
            ThrowUnknownKey("GetNonConstEntryRef", key);
        }
        return *found;
    }

    // Indexes the entry under an explicit key; a key that is already held fails and changes nothing.
    Entry* AddIndexEntry(Entry* entry, const Key& key) {
        if (entry == nullptr) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddIndexEntry").c_str(),
                              CKString("no entry to index"));
        }
        const auto [added, inserted] = m_entries.try_emplace(key, entry);
        if (!inserted) {
            const CKString function = GetFunctionText("AddIndexEntry");
            PDCORE_THROW_FROM(ExceptionDuplicateDictionaryIndexEntry, function.c_str(),
                              this->DescribeFailure(function, "the key ", key, " is held already"));
        }
        try {
            m_table.Add(added->first, entry);
        } catch (...) {
            m_entries.erase(added);
            throw;
        }
        return entry;
    }

    Entry* AddIndexEntry(Entry* entry, unsigned keyNumber, bool& moreKeys) override {
        if (entry == nullptr) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("AddIndexEntry").c_str(),
                              CKString("no entry to index"));
        }
        return AddIndexEntry(entry, this->GetKeyFromEntry(*entry, keyNumber, moreKeys));
    }

    Entry* GetActualIndexEntry(const Entry& entry) override {
        bool moreKeys = false;
        return Search(this->GetKeyFromEntry(entry, 0, moreKeys));
    }

    void AddIndexEntriesTo(DictionaryIndex<Entry>& other) const override {
        // Owned entries go first, in the order in which they were added, so that an index built
        // late lists the entries of one key in that order too.
        std::unordered_set<const Entry*> fed;
        auto feed = [&other, &fed](Entry* entry) {
            if (!fed.insert(entry).second) return;
            bool moreKeys = true;
            for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
                moreKeys = false;
                other.AddIndexEntry(entry, keyNumber, moreKeys);
            }
        };
        for (const auto& owned : m_ownedEntries) feed(owned.get());
        for (const auto& [key, entry] : m_entries) feed(entry);
    }

    void RemoveIndexEntries(const Entry& entry) override {
        const auto keys = this->GetKeysOfEntry(entry);
        for (const auto& key : keys) {
            const auto found = m_entries.find(key);
            if (found == m_entries.end() || found->second != &entry) {
                const CKString function = GetFunctionText("RemoveIndexEntries");
                PDCORE_THROW_FROM(ExceptionUnknownKeyRequest, function.c_str(),
                                  this->DescribeFailure(function, "the entry is not held under the key ", key));
            }
        }
        for (const auto& key : keys) {
            const auto found = m_entries.find(key);
            if (found == m_entries.end()) continue;  // a key the entry has twice
            m_table.Erase(found->first);
            m_entries.erase(found);
        }
    }

    void DestroyIndexedEntries() override {
        if (m_ownedEntries.empty()) return;
        m_table.Clear();
        m_entries.clear();
        m_ownedEntries.clear();
    }

    void Dump() const override {
        PDCORE_LOG_DEBUG("%s: %zu keys, %zu entries owned", GetFunctionText("Dump").c_str(), m_entries.size(),
                         m_ownedEntries.size());
        for (const auto& [key, entry] : m_entries) {
            PDCORE_LOG_DEBUG("  %s -> %p", this->GetKeyNameForDebugDisplay(key).c_str(),
                             static_cast<const void*>(entry));
        }
    }

    bool HoldsIndexEntry(const Entry& stored, unsigned keyNumber, bool& moreKeys) const override {
        return Search(this->GetKeyFromEntry(stored, keyNumber, moreKeys)) == &stored;
    }

    void RemoveIndexEntry(const Entry& stored, unsigned keyNumber) override {
        bool moreKeys = false;
        const auto found = m_entries.find(this->GetKeyFromEntry(stored, keyNumber, moreKeys));
        if (found != m_entries.end() && found->second == &stored) {
            m_table.Erase(found->first);
            m_entries.erase(found);
        }
    }

    bool CanOwnEntries() const override { return true; }

    Entry& TakeOwnershipOfEntry(std::unique_ptr<Entry>&& entry) override {
        if (!entry) {
            PDCORE_THROW_FROM(ExceptionInvalidArgument, GetFunctionText("TakeOwnershipOfEntry").c_str(),
                              CKString("no entry to own"));
        }
        m_ownedEntries.push_back(std::move(entry));
        return *m_ownedEntries.back();
    }

    std::size_t GetNumberOfKeys() const noexcept { return m_entries.size(); }

    // Calls visit(key, entry) for every key, in key order.
    template <class Visitor>
    void ForEachEntry(Visitor&& visit) const {
        for (const auto& [key, entry] : m_entries) visit(key, static_cast<const Entry&>(*entry));
    }

protected:
    void CollectEntriesUnderKey(const Key& key, std::vector<Entry*>& entries) const override {
        if (Entry* found = Search(key)) entries.push_back(found);
    }

    static CKString GetFunctionText(const char* operation) {
        return DictionaryKeyedIndex<Key, Entry, Less>::GetFunctionText("DictionaryIndexWithUnique", operation);
    }

    [[noreturn]] void ThrowUnknownKey(const char* operation, const Key& key) const {
        const CKString function = GetFunctionText(operation);
        PDCORE_THROW_FROM(ExceptionUnknownKeyRequest, function.c_str(),
                          this->DescribeFailure(function, "no entry has the key ", key));
    }

private:
    Entry* Search(const Key& key) const {
        if (const std::optional<Entry*> known = m_table.Find(key)) return *known;
        const auto found = m_entries.find(key);
        return found != m_entries.end() ? found->second : nullptr;
    }

    std::map<Key, Entry*, typename DictionaryMapLess<Key, Less>::type> m_entries;
    KeyTable m_table;  // holds the keys of m_entries, or those it covers
    std::vector<std::unique_ptr<Entry>> m_ownedEntries;
};

}  // namespace pdcore
