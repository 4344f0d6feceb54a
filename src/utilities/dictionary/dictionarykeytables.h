#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "pdcore/platform/core/CKString.h"

// Tables a unique index can keep beside its ordered map so that a lookup by key skips the map's
// search. The index hands its table every key it adds, erases or clears, right with the map, so
// the table holds exactly what the map holds. Find answers with the entry or nullptr, or with
// nothing when the key lies outside what the table covers and the map has to be asked.
namespace pdcore {

// No table: the map answers every lookup.
template <class Key, class Entry>
class NoKeyTable {
public:
    void Add(const Key&, Entry*) {}
    void Erase(const Key&) noexcept {}
    void Clear() noexcept {}
    std::optional<Entry*> Find(const Key&) const noexcept { return std::nullopt; }
};

// Text keys in a hash table. It holds views of the keys the map stores: map nodes never move,
// and a key leaves this table before it leaves the map.
template <class Entry>
class HashedTextKeyTable {
public:
    void Add(const CKString& storedKey, Entry* entry) { m_entries.emplace(storedKey.GetAsMultiByte(), entry); }
    void Erase(const CKString& key) noexcept { m_entries.erase(std::string_view(key.GetAsMultiByte())); }
    void Clear() noexcept { m_entries.clear(); }
    std::optional<Entry*> Find(const CKString& key) const noexcept { return FindText(key.GetAsMultiByte()); }

    Entry* FindText(std::string_view key) const noexcept {
        const auto found = m_entries.find(key);
        return found != m_entries.end() ? found->second : nullptr;
    }

private:
    std::unordered_map<std::string_view, Entry*> m_entries;
};

// Enumeration or integer keys from 0 up to Limit (exclusive) in a table by number; the table
// grows to the highest such key held. Keys outside that range are left to the map.
template <class Key, class Entry, std::size_t Limit>
class NumberedKeyTable {
    static_assert(std::is_enum_v<Key> || std::is_integral_v<Key>, "keys must be numbers");

public:
    void Add(const Key& key, Entry* entry) {
        const auto slot = SlotOf(key);
        if (!slot) return;
        if (*slot >= m_entries.size()) m_entries.resize(*slot + 1, nullptr);
        m_entries[*slot] = entry;
    }
    void Erase(const Key& key) noexcept {
        const auto slot = SlotOf(key);
        if (slot && *slot < m_entries.size()) m_entries[*slot] = nullptr;
    }
    void Clear() noexcept { m_entries.clear(); }
    std::optional<Entry*> Find(const Key& key) const noexcept {
        const auto slot = SlotOf(key);
        if (!slot) return std::nullopt;
        return *slot < m_entries.size() ? m_entries[*slot] : nullptr;
    }

private:
    static std::optional<std::size_t> SlotOf(Key key) noexcept {
        using Number =
            typename std::conditional_t<std::is_enum_v<Key>, std::underlying_type<Key>, std::type_identity<Key>>::type;
        const auto number = static_cast<Number>(key);
        if constexpr (std::is_signed_v<Number>) {
            if (number < 0) return std::nullopt;
        }
        if (static_cast<std::make_unsigned_t<Number>>(number) >= Limit) return std::nullopt;
        return static_cast<std::size_t>(number);
    }

    std::vector<Entry*> m_entries;
};

// The ordering of std::less<CKString>, able to compare with plain text as well, so that a map
// ordered by it can be searched for a std::string_view without building a key.
struct CKStringTextLess {
    using is_transparent = void;
    bool operator()(const CKString& a, const CKString& b) const noexcept {
        return std::string_view(a.GetAsMultiByte()) < std::string_view(b.GetAsMultiByte());
    }
    bool operator()(const CKString& a, std::string_view b) const noexcept {
        return std::string_view(a.GetAsMultiByte()) < b;
    }
    bool operator()(std::string_view a, const CKString& b) const noexcept {
        return a < std::string_view(b.GetAsMultiByte());
    }
};

// The ordering a unique index's map uses: Less itself, or the same ordering made transparent.
template <class Key, class Less>
struct DictionaryMapLess {
    using type = Less;
};
template <>
struct DictionaryMapLess<CKString, std::less<CKString>> {
    using type = CKStringTextLess;
};

}  // namespace pdcore
