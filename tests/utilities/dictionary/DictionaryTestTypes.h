/*
 * Provides the shared fixture for the dictionary tests: an entry type that counts its live
 * instances and can run a probe hook, four index classes that derive their keys from its fields,
 * TestDictionary, and the helpers Snapshot and IdsOf. TestDictionary adds the id index in its
 * constructor, so that index is the primary, and adds the others on their first access. Calling
 * Names, Groups or GroupNames after entries exist therefore creates a late index filled from the
 * primary. Snapshot calls all three accessors, so taking a snapshot adds any index that was still
 * missing.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/utilities/dictionary/dictionary.h"

// A small entry and four indexes shaped like the ones the feature and value dictionaries build:
// a unique enumeration key, a unique name with an optional "-default" alias, a multi-key
// duplicate index over groups, and a multi-key unique "%.5d%s" index.
namespace pdcore {
namespace DataModelIds {
// The fixed 32-bit underlying type lets any int, such as -2 or 17, be cast to the enum even though
// only DTE_NONE is named.
enum tagDictionaryTestEnum : std::int32_t { DTE_NONE = 0 };
}  // namespace DataModelIds

class DictionaryTestEntry {
public:
    // Runs inside copy-assignment and name-key computation, so tests can look at what holds then.
    static inline std::function<void()> s_probe;
    // Both constructors raise the count and the destructor lowers it, while copy-assignment leaves
    // it unchanged, so the count shows entries created and destroyed, not values overwritten.
    static inline std::atomic<int> s_live{0};

    DictionaryTestEntry(int id, CKString name, std::vector<int> groups = {1}, CKString note = {},
                        bool hasDefaultName = false)
        : m_id(static_cast<DataModelIds::tagDictionaryTestEnum>(id)),
          m_name(std::move(name)),
          m_groups(std::move(groups)),
          m_note(std::move(note)),
          m_hasDefaultName(hasDefaultName) {
        ++s_live;
    }
    DictionaryTestEntry(const DictionaryTestEntry& other)
        : m_id(other.m_id),
          m_name(other.m_name),
          m_groups(other.m_groups),
          m_note(other.m_note),
          m_hasDefaultName(other.m_hasDefaultName) {
        ++s_live;
    }
    DictionaryTestEntry& operator=(const DictionaryTestEntry& other) {
        // The probe runs before any field is overwritten, so it observes the state while the
        // change is under way.
        if (s_probe) s_probe();
        m_id = other.m_id;
        m_name = other.m_name;
        m_groups = other.m_groups;
        m_note = other.m_note;
        m_hasDefaultName = other.m_hasDefaultName;
        return *this;
    }
    ~DictionaryTestEntry() { --s_live; }

    DataModelIds::tagDictionaryTestEnum m_id;
    CKString m_name;
    std::vector<int> m_groups;
    CKString m_note;
    bool m_hasDefaultName;
};

}  // namespace pdcore

namespace dictionarytest {

using pdcore::CKString;
using Entry = pdcore::DictionaryTestEntry;
using TestEnum = pdcore::DataModelIds::tagDictionaryTestEnum;

inline TestEnum Id(int id) {
    return static_cast<TestEnum>(id);
}

class IdIndex : public pdcore::DictionaryIndexWithUnique<TestEnum, Entry> {
public:
    TestEnum GetKeyFromEntry(const Entry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.m_id;
    }
};

class NameIndex : public pdcore::DictionaryIndexWithUnique<CKString, Entry> {
public:
    CKString GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const override {
        // The probe also runs while keys are computed, covering changes that re-index without
        // overwriting an entry.
        if (Entry::s_probe) Entry::s_probe();
        moreKeys = keyNumber == 0 && entry.m_hasDefaultName;
        return keyNumber == 0 ? entry.m_name : entry.m_name + "-default";
    }
};

class GroupIndex : public pdcore::DictionaryIndexWithDuplicate<int, Entry> {
public:
    int GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const override {
        // For groups {4, 5, 6} the keys are 4, 5 and 6, with moreKeys true, true and false; an
        // empty list gives one key, 0.
        moreKeys = keyNumber + 1 < entry.m_groups.size();
        return keyNumber < entry.m_groups.size() ? entry.m_groups[keyNumber] : 0;
    }
    using DictionaryIndexWithDuplicate::GetNonConstEntryRefs;
};

class GroupNameIndex : public pdcore::DictionaryIndexWithUnique<CKString, Entry> {
public:
    static CKString Key(int group, const char* name) {
        // Read as printf, group 7 with "ten" gives "00007ten"; the group part is at least five
        // digits, so different groups give different keys.
        return pdcore::KavonUtilities::SafeFormatString("%.5d%s", group, name);
    }
    CKString GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const override {
        moreKeys = keyNumber + 1 < entry.m_groups.size();
        const int group = keyNumber < entry.m_groups.size() ? entry.m_groups[keyNumber] : 0;
        return Key(group, entry.m_name.c_str());
    }
};

// A dictionary with all four indexes, the way the production dictionaries expose theirs.
class TestDictionary : public pdcore::Dictionary<Entry> {
public:
    // The id index is created first and so becomes the primary; the reference refers to the index
    // passed to AddIndex.
    TestDictionary() : m_ids(AddIndex(std::make_unique<IdIndex>())) {}

    IdIndex& Ids() { return m_ids; }
    // If AddIndex throws, m_names stays null, so a later call tries to create the index again.
    NameIndex& Names() {
        if (!m_names) m_names = &AddIndex(std::make_unique<NameIndex>());
        return *m_names;
    }
    GroupIndex& Groups() {
        if (!m_groups) m_groups = &AddIndex(std::make_unique<GroupIndex>());
        return *m_groups;
    }
    GroupNameIndex& GroupNames() {
        if (!m_groupNames) m_groupNames = &AddIndex(std::make_unique<GroupNameIndex>());
        return *m_groupNames;
    }
    void AddAllIndexes() {
        Names();
        Groups();
        GroupNames();
    }

    // Each entry added this way has an empty note and, by default, the single group 1.
    Entry& Add(int id, const CKString& name, std::vector<int> groups = {1}, bool hasDefaultName = false) {
        return AddEntry(std::make_unique<Entry>(id, name, std::move(groups), CKString(), hasDefaultName));
    }

private:
    IdIndex& m_ids;
    NameIndex* m_names = nullptr;
    GroupIndex* m_groups = nullptr;
    GroupNameIndex* m_groupNames = nullptr;
};

// Everything every index holds, as text, to show that a failed change left no trace.
inline std::vector<std::string> Snapshot(TestDictionary& dictionary) {
    // Each line reads "index key -> id name" in ForEachEntry order, so two snapshots are equal
    // only when every index holds the same keys for the same entries in the same order.
    std::vector<std::string> lines;
    auto record = [&lines](const char* index, const CKString& key, const Entry& entry) {
        lines.push_back(std::string(index) + " " + key.str() + " -> " + std::to_string(entry.m_id) + " " +
                        entry.m_name.str());
    };
    dictionary.Ids().ForEachEntry([&](TestEnum key, const Entry& entry) {
        record("id", CKString(std::to_string(static_cast<int>(key))), entry);
    });
    dictionary.Names().ForEachEntry([&](const CKString& key, const Entry& entry) { record("name", key, entry); });
    dictionary.Groups().ForEachEntry(
        [&](int key, const Entry& entry) { record("group", CKString(std::to_string(key)), entry); });
    dictionary.GroupNames().ForEachEntry(
        [&](const CKString& key, const Entry& entry) { record("groupname", key, entry); });
    return lines;
}

// Keeps the order of the list, which lets the tests compare the entry order within one key.
inline std::vector<int> IdsOf(const std::vector<const Entry*>& entries) {
    std::vector<int> ids;
    for (const Entry* entry : entries) ids.push_back(entry->m_id);
    return ids;
}

}  // namespace dictionarytest
