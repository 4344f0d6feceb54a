/*
 * Checks that indexes backed by key tables answer every lookup exactly as the map of keys they
 * hold does. A table-backed dictionary with three indexes (ids, names with an optional alias,
 * group-name keys) is driven through 600 seeded random adds and replacements, some of them refused
 * for clashing keys. After each step, each index is compared against a map built from its own
 * ForEachEntry, over probe keys both held and never held. Two smaller tests cover text lookups
 * through an index without a table and the emptying of a table when its entries are destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "utilities/dictionary/DictionaryTestTypes.h"

using namespace dictionarytest;

namespace {

// The indexes of the test dictionary with key tables: ids below 12 in a numbered table, the rest
// in the map only; names and group names hashed.
class NumberedIdIndex : public pdcore::DictionaryIndexWithUnique<TestEnum, Entry, std::less<TestEnum>,
                                                                 pdcore::NumberedKeyTable<TestEnum, Entry, 12>> {
public:
    TestEnum GetKeyFromEntry(const Entry& entry, unsigned, bool& moreKeys) const override {
        moreKeys = false;
        return entry.m_id;
    }
};

class HashedNameIndex : public pdcore::DictionaryIndexWithUnique<CKString, Entry, std::less<CKString>,
                                                                 pdcore::HashedTextKeyTable<Entry>> {
public:
    CKString GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const override {
        // Key 0 is the name; an entry with a default name also gets key 1, the name plus
        // "-default". For example "b" with a default name gives "b" and "b-default", and moreKeys
        // turns false after key 1.
        moreKeys = keyNumber == 0 && entry.m_hasDefaultName;
        return keyNumber == 0 ? entry.m_name : entry.m_name + "-default";
    }
};

class HashedGroupNameIndex : public pdcore::DictionaryIndexWithUnique<CKString, Entry, std::less<CKString>,
                                                                      pdcore::HashedTextKeyTable<Entry>> {
public:
    CKString GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const override {
        // One key per group; with an empty group list the single key uses group 0, since moreKeys
        // is false at key 0.
        moreKeys = keyNumber + 1 < entry.m_groups.size();
        const int group = keyNumber < entry.m_groups.size() ? entry.m_groups[keyNumber] : 0;
        return GroupNameIndex::Key(group, entry.m_name.c_str());
    }
};

class TableDictionary : public pdcore::Dictionary<Entry> {
public:
    // Members are initialised in declaration order, so ids is added first and acts as the primary;
    // each reference is to the index passed to AddIndex.
    TableDictionary()
        : ids(AddIndex(std::make_unique<NumberedIdIndex>())),
          names(AddIndex(std::make_unique<HashedNameIndex>())),
          groupNames(AddIndex(std::make_unique<HashedGroupNameIndex>())) {}

    NumberedIdIndex& ids;
    HashedNameIndex& names;
    HashedGroupNameIndex& groupNames;
};

// Every lookup through a table gives what the map holds, for held keys and for others.
template <class Index, class Key>
void ExpectTableMatchesMap(const Index& index, const std::vector<Key>& probes) {
    // Built from ForEachEntry, this is the reference each lookup is checked against; a probe
    // absent from it must give nullptr from FindEntry and false from Exists.
    std::map<Key, const Entry*> held;
    index.ForEachEntry([&held](const Key& key, const Entry& entry) { held[key] = &entry; });
    for (const Key& key : probes) {
        const auto found = held.find(key);
        const Entry* expected = found != held.end() ? found->second : nullptr;
        EXPECT_EQ(index.FindEntry(key), expected);
        EXPECT_EQ(index.Exists(key), expected != nullptr);
        // Text keys are also looked up through the string_view overload, which must give the same
        // entry.
        if constexpr (std::is_same_v<Key, CKString>) {
            EXPECT_EQ(index.FindEntry(std::string_view(key.GetAsMultiByte())), expected);
        }
    }
}

TEST(DictionaryKeyTableTest, TablesHoldWhatTheMapsHoldThroughAddsReplacementsAndFailures) {
    // "a", "ab" and "abc" share prefixes, so a lookup that matched on a prefix would show up;
    // "b-default" lets a plain name clash with another entry's alias.
    const std::vector<CKString> namePool = {"a", "ab", "abc", "b", "b-default", "c", "long-" + std::string(200, 'x')};
    std::vector<TestEnum> idProbes;
    // Ids -2 to 19 cover negative ids, both sides of the table limit of 12, and ids the steps
    // never add (they use 0 to 17).
    for (int id = -2; id < 20; ++id) idProbes.push_back(Id(id));
    std::vector<CKString> nameProbes = namePool;
    for (const CKString& name : namePool) nameProbes.push_back(name + "-default");
    std::vector<CKString> groupNameProbes;
    for (int group = 0; group < 4; ++group) {
        for (const CKString& name : namePool) groupNameProbes.push_back(GroupNameIndex::Key(group, name.c_str()));
    }

    // The fixed seed keeps every run the same; pick(n) gives 0 to n-1, so it must not be called
    // with 0.
    std::mt19937 random(7);
    auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    TableDictionary dictionary;
    std::vector<const Entry*> stored;
    for (int step = 0; step < 600; ++step) {
        // 0 to 17 spans the numbered range below 12 and the map-only range 12 to 17.
        const int id = static_cast<int>(pick(18));
        const CKString& name = namePool[pick(namePool.size())];
        std::vector<int> groups{static_cast<int>(pick(4))};
        if (pick(2) == 0) groups.push_back(static_cast<int>(pick(4)));
        const bool hasDefaultName = pick(3) == 0;
        try {
            // Adds when nothing is stored yet or on half the steps; otherwise a stored entry is
            // replaced, with its id changed on about a quarter of replacements.
            if (stored.empty() || pick(2) == 0) {
                stored.push_back(&dictionary.AddEntry(
                    std::make_unique<Entry>(id, name, std::move(groups), CKString(), hasDefaultName)));
            } else {
                const Entry& existing = *stored[pick(stored.size())];
                // A copy of the stored entry carries the new values, while existing keeps naming
                // the stored object that gets re-indexed.
                Entry changed(existing);
                changed.m_name = name;
                changed.m_groups = std::move(groups);
                changed.m_hasDefaultName = hasDefaultName;
                if (pick(4) == 0) changed.m_id = Id(id);
                dictionary.ReplaceEntryAndReIndex(existing, changed);
            }
        } catch (const pdcore::KavonException&) {
            // Clashing keys are refused; the indexes must stay as they were.
        }
        // The trace is set after the change so a mismatch reports the step that caused it.
        SCOPED_TRACE("step " + std::to_string(step));
        ExpectTableMatchesMap(dictionary.ids, idProbes);
        ExpectTableMatchesMap(dictionary.names, nameProbes);
        ExpectTableMatchesMap(dictionary.groupNames, groupNameProbes);
        // Stops at the first failing step instead of repeating the same mismatch for every later
        // step.
        if (HasFailure()) break;
    }
    // Guards against a run where refusals kept the dictionary nearly empty and the checks proved
    // little.
    EXPECT_GT(dictionary.ids.GetNumberOfKeys(), 5u);
}

// The name index here has no key table: a string_view must match a whole key, so "a" and "abcd"
// give nullptr, while the alias "ab-default" finds its entry.
TEST(DictionaryKeyTableTest, AnIndexWithoutATableFindsTextWithoutAKey) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& ab = dictionary.Add(1, "ab", {1}, true);
    const Entry& abc = dictionary.Add(2, "abc");
    EXPECT_EQ(dictionary.Names().FindEntry(std::string_view("ab")), &ab);
    EXPECT_EQ(dictionary.Names().FindEntry(std::string_view("ab-default")), &ab);
    EXPECT_EQ(dictionary.Names().FindEntry(std::string_view("abc")), &abc);
    EXPECT_EQ(dictionary.Names().FindEntry(std::string_view("a")), nullptr);
    EXPECT_EQ(dictionary.Names().FindEntry(std::string_view("abcd")), nullptr);
    EXPECT_EQ(dictionary.Names().FindEntry("abc"), &abc);
    EXPECT_EQ(dictionary.Names().FindEntry(std::string("abc")), &abc);
    EXPECT_EQ(dictionary.Names().FindEntry(CKString("abc")), &abc);
}

// Id 3 lies in the numbered table and id 30 only in the map; after DestroyIndexedEntries neither
// is found, so the table is emptied along with the map.
TEST(DictionaryKeyTableTest, DestroyingTheEntriesEmptiesTheTables) {
    TableDictionary dictionary;
    dictionary.AddEntry(std::make_unique<Entry>(3, "a"));
    dictionary.AddEntry(std::make_unique<Entry>(30, "b"));
    dictionary.ids.DestroyIndexedEntries();
    EXPECT_EQ(dictionary.ids.FindEntry(Id(3)), nullptr);
    EXPECT_EQ(dictionary.ids.FindEntry(Id(30)), nullptr);
    EXPECT_FALSE(dictionary.ids.Exists(Id(3)));
}

}  // namespace
