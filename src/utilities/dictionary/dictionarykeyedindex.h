#pragma once

#include <algorithm>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/utilities/dictionary/dictionaryindex.h"
#include "pdcore/utilities/dictionary/dictionarytypenames.h"

namespace pdcore {

// What the unique and the duplicate index share: keys computed from entries. An entry has keys
// 0, 1, 2, ...; most indexes give one key per entry, an index over a multi-valued property gives
// one key per element.
template <class Key, class Entry, class Less>
class DictionaryKeyedIndex : public DictionaryIndex<Entry> {
public:
    // The key of that number of the entry; moreKeys comes back true while the entry has further keys.
    virtual Key GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const = 0;
    virtual CKString GetKeyNameForDebugDisplay(const Key& key) const;

    bool AreEntriesIndexedIdentically(const Entry& first, const Entry& second) const override {
        const auto firstKeys = GetDistinctKeysOfEntry(first);
        const auto secondKeys = GetDistinctKeysOfEntry(second);
        return std::equal(firstKeys.begin(), firstKeys.end(), secondKeys.begin(), secondKeys.end(),
                          [this](const Key& a, const Key& b) { return AreKeysEquivalent(a, b); });
    }

    std::vector<const Entry*> GetActualIndexEntries(const Entry& entry) const override {
        const auto found = CollectEntriesUnderKeysOf(entry);
        return std::vector<const Entry*>(found.begin(), found.end());
    }

    std::vector<Entry*> GetActualIndexEntries(const Entry& entry) override { return CollectEntriesUnderKeysOf(entry); }

protected:
    // Appends the entries held under one key, in the order in which they were indexed.
    virtual void CollectEntriesUnderKey(const Key& key, std::vector<Entry*>& entries) const = 0;

    std::vector<Key> GetKeysOfEntry(const Entry& entry) const {
        std::vector<Key> keys;
        bool moreKeys = true;
        for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
            moreKeys = false;
            keys.push_back(GetKeyFromEntry(entry, keyNumber, moreKeys));
        }
        return keys;
    }

    // Sorted by Less, without repeats.
    std::vector<Key> GetDistinctKeysOfEntry(const Entry& entry) const {
        auto keys = GetKeysOfEntry(entry);
        std::sort(keys.begin(), keys.end(), m_less);
        keys.erase(std::unique(keys.begin(), keys.end(),
                               [this](const Key& a, const Key& b) { return AreKeysEquivalent(a, b); }),
                   keys.end());
        return keys;
    }

    bool AreKeysEquivalent(const Key& a, const Key& b) const { return !m_less(a, b) && !m_less(b, a); }

    // "<function>: <before>'<key>'<after>": a caller's error text names the function and the key.
    CKString DescribeFailure(const CKString& function, const char* before, const Key& key,
                             const char* after = "") const {
        return function + ": " + before + "'" + GetKeyNameForDebugDisplay(key) + "'" + after;
    }

    // "<templateName><Key,Entry,Less >::<operation>", the function text of failures.
    static CKString GetFunctionText(const char* templateName, const char* operation) {
        using DictionaryTypeNames::Of;
        return DictionaryTypeNames::TemplateName(templateName, {Of<Key>(), Of<Entry>(), Of<Less>()}) + "::" + operation;
    }

    Less m_less;

private:
    std::vector<Entry*> CollectEntriesUnderKeysOf(const Entry& entry) const {
        std::vector<Entry*> underKeys;
        for (const auto& key : GetDistinctKeysOfEntry(entry)) CollectEntriesUnderKey(key, underKeys);
        // An entry held under several of the keys is reported once.
        std::vector<Entry*> found;
        std::unordered_set<const Entry*> seen;
        for (Entry* candidate : underKeys) {
            if (seen.insert(candidate).second) found.push_back(candidate);
        }
        return found;
    }
};

template <class Key, class Entry, class Less>
CKString DictionaryKeyedIndex<Key, Entry, Less>::GetKeyNameForDebugDisplay(const Key& key) const {
    if constexpr (std::is_enum_v<Key> || std::is_integral_v<Key>) {
        using Number = std::conditional_t<std::is_enum_v<Key>, std::underlying_type<Key>, std::type_identity<Key>>;
        using Value = typename Number::type;
        if constexpr (std::is_signed_v<Value>) {
            return KavonUtilities::SafeFormatString("%lld", static_cast<long long>(key));
        } else {
            return KavonUtilities::SafeFormatString("%llu", static_cast<unsigned long long>(key));
        }
    } else if constexpr (std::is_floating_point_v<Key>) {
        return KavonUtilities::SafeFormatString("%g", static_cast<double>(key));
    } else if constexpr (std::is_convertible_v<const Key&, CKString>) {
        return CKString(key);
    } else {
        return "<key>";
    }
}

}  // namespace pdcore
