/*
 * Tests the contract of Dictionary through TestDictionary: an add or replacement either updates
 * every index it touches or, when any index refuses a key, leaves the entry and every index as
 * they were, which the tests show with equal Snapshot lists. Further cases cover indexes added
 * after entries and filled from the primary (the id index, added first), multi-key and duplicate
 * indexes, and the index lists that restrict AddEntry, ReplaceEntryAndReIndex and
 * ChangeNonKeyValuesInEntry. They also cover entry lifetimes counted by Entry::s_live, and misuse
 * such as adding entries to a dictionary that has no index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "utilities/dictionary/DictionaryTestTypes.h"

using namespace dictionarytest;
using pdcore::ExceptionDuplicateDictionaryIndexEntry;
using pdcore::ExceptionInvalidArgument;
using pdcore::ExceptionUnknownKeyRequest;

TEST(DictionaryTest, DuplicatePrimaryKeyIsRejectedAndTheFirstEntryStays) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& first = dictionary.Add(5, "alpha");
    const auto before = Snapshot(dictionary);

    // Id 5 clashes in the primary; name "beta" and group 2 must not show up in the later indexes
    // either.
    EXPECT_THROW(dictionary.Add(5, "beta", {2}), ExceptionDuplicateDictionaryIndexEntry);

    EXPECT_EQ(&dictionary.Ids().GetEntryRef(Id(5)), &first);
    EXPECT_EQ(first.m_name, "alpha");
    EXPECT_FALSE(dictionary.Names().Exists("beta"));
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(2), 0u);
    EXPECT_EQ(Snapshot(dictionary), before);
}

// A clash in any index, at any key number, undoes the keys already added in the other indexes.
TEST(DictionaryTest, FailedAddEntryLeavesNoTraceInAnyIndex) {
    struct Case {
        const char* what;
        int id;
        const char* name;
        std::vector<int> groups;
        bool hasDefaultName;
    };
    // Clashes at different points: the name at key 0 of Names; the alias "beta-default" at key 1
    // of Names; and groups {4, 4}, which the duplicate group index accepts but which give
    // GroupNameIndex the same key twice after all other indexes took theirs.
    const Case cases[] = {
        {"name held by another entry", 9, "alpha", {7, 8}, false},
        {"alias clashes with a plain name", 9, "beta", {7}, true},  // "beta-default" exists
        {"the entry's own keys clash in the last index", 9, "delta", {4, 4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDictionary dictionary;
        dictionary.AddAllIndexes();
        dictionary.Add(1, "alpha", {1});
        dictionary.Add(2, "beta-default", {2});
        dictionary.Add(3, "gamma", {3});
        const auto before = Snapshot(dictionary);

        // The id is new in every case, so the refusal comes from a later index and the earlier
        // keys must be undone.
        EXPECT_THROW(dictionary.Add(c.id, c.name, c.groups, c.hasDefaultName), ExceptionDuplicateDictionaryIndexEntry);

        EXPECT_EQ(Snapshot(dictionary), before);
        EXPECT_FALSE(dictionary.Ids().Exists(Id(c.id)));
        // The same entry can be added once the clash is gone from its values.
        EXPECT_NO_THROW(dictionary.Add(c.id, "fresh", {50}));
    }
}

// A refused AddEntry destroys the entry it was given: inside the scope only "alpha" adds to
// s_live, and after the dictionary is destroyed the count is back where it started.
TEST(DictionaryTest, FailedAddEntryDestroysTheEntry) {
    const int liveBefore = Entry::s_live.load();
    {
        TestDictionary dictionary;
        dictionary.AddAllIndexes();
        dictionary.Add(1, "alpha");
        EXPECT_THROW(dictionary.Add(2, "alpha"), ExceptionDuplicateDictionaryIndexEntry);
        EXPECT_EQ(Entry::s_live, liveBefore + 1);
    }
    EXPECT_EQ(Entry::s_live, liveBefore);
}

// The three indexes are created only by the calls below, after the entries exist, so they are
// filled from the primary.
TEST(DictionaryTest, LateIndexesAreFilledFromThePrimary) {
    TestDictionary dictionary;
    dictionary.Add(30, "thirty", {7}, true);
    dictionary.Add(10, "ten", {7, 8});
    dictionary.Add(20, "twenty", {7});

    NameIndex& names = dictionary.Names();
    GroupIndex& groups = dictionary.Groups();
    GroupNameIndex& groupNames = dictionary.GroupNames();

    // Four name keys: three names plus the alias of "thirty".
    for (const char* name : {"thirty", "thirty-default", "ten", "twenty"}) EXPECT_TRUE(names.Exists(name)) << name;
    EXPECT_EQ(names.GetNumberOfKeys(), 4u);
    // Within one key the late index keeps the order in which the entries were added.
    EXPECT_EQ(IdsOf(groups.GetEntryRefs(7)), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(IdsOf(groups.GetEntryRefs(8)), (std::vector<int>{10}));
    EXPECT_TRUE(groupNames.Exists(GroupNameIndex::Key(8, "ten")));
    // The group-name key leads to the same object as the primary, not a copy.
    EXPECT_EQ(&groupNames.GetEntryRef(GroupNameIndex::Key(7, "ten")), &dictionary.Ids().GetEntryRef(Id(10)));

    // Entries added afterwards reach every index.
    dictionary.Add(40, "forty", {8});
    EXPECT_TRUE(names.Exists("forty"));
    // The later entry is appended after those filled from the primary.
    EXPECT_EQ(IdsOf(groups.GetEntryRefs(8)), (std::vector<int>{10, 40}));
}

// Two entries named "same" cannot both be held by the unique name index, so creating it fails and
// the index count stays as before.
TEST(DictionaryTest, LateIndexThatCannotHoldTheEntriesIsNotAdded) {
    TestDictionary dictionary;
    dictionary.Add(1, "same");
    dictionary.Add(2, "same");
    const auto indexes = dictionary.GetNumberOfIndexes();

    EXPECT_THROW(dictionary.Names(), ExceptionDuplicateDictionaryIndexEntry);
    EXPECT_EQ(dictionary.GetNumberOfIndexes(), indexes);
    dictionary.Add(3, "other");  // the failed index is not updated (it is gone)
    EXPECT_TRUE(dictionary.Ids().Exists(Id(3)));
}

// The entry has three group keys, so it is found under each of them in both group indexes.
TEST(DictionaryTest, MultiKeyEntryIsFoundUnderEveryKeyAndRemovedFromAll) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& shared = dictionary.Add(1, "shared", {4, 5, 6});
    dictionary.Add(2, "other", {5});

    for (int group : {4, 5, 6}) {
        EXPECT_EQ(dictionary.Groups().GetEntryRefs(group).front(), &shared) << group;
        EXPECT_EQ(&dictionary.GroupNames().GetEntryRef(GroupNameIndex::Key(group, "shared")), &shared) << group;
    }
    EXPECT_EQ(dictionary.Groups().GetActualIndexEntries(shared).size(), 2u);  // itself and "other" under 5

    // RemoveIndexEntries drops every key of the entry from that one index only.
    dictionary.Groups().RemoveIndexEntries(shared);
    dictionary.GroupNames().RemoveIndexEntries(shared);

    for (int group : {4, 5, 6}) {
        EXPECT_FALSE(dictionary.GroupNames().Exists(GroupNameIndex::Key(group, "shared"))) << group;
    }
    EXPECT_FALSE(dictionary.Groups().AnyExist(4));
    // Group 5 keeps the other entry, so removing the shared entry leaves other keys alone.
    EXPECT_EQ(IdsOf(dictionary.Groups().GetEntryRefs(5)), (std::vector<int>{2}));
    EXPECT_FALSE(dictionary.Groups().AnyExist(6));
}

// The stored object is overwritten in place, so references to it stay valid, while old keys leave
// each index and new keys join.
TEST(DictionaryTest, ReplaceEntryAndReIndexKeepsTheAddressAndMovesTheKeys) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "old", {1}, true);
    dictionary.Add(2, "neighbour", {2});

    const Entry& replaced = dictionary.ReplaceEntryAndReIndex(stored, Entry(1, "new", {2, 3}, "note"));

    EXPECT_EQ(&replaced, &stored);
    EXPECT_EQ(stored.m_note, "note");
    EXPECT_EQ(&dictionary.Names().GetEntryRef("new"), &stored);
    EXPECT_FALSE(dictionary.Names().Exists("old"));
    // The new values have no default name, so the old alias goes as well.
    EXPECT_FALSE(dictionary.Names().Exists("old-default"));
    EXPECT_FALSE(dictionary.Groups().AnyExist(1));
    // Re-added keys go after those already held: entry 1 now follows entry 2 under group 2.
    EXPECT_EQ(IdsOf(dictionary.Groups().GetEntryRefs(2)), (std::vector<int>{2, 1}));
    EXPECT_TRUE(dictionary.GroupNames().Exists(GroupNameIndex::Key(3, "new")));
    EXPECT_FALSE(dictionary.GroupNames().Exists(GroupNameIndex::Key(1, "old")));
    EXPECT_EQ(&dictionary.Ids().GetEntryRef(Id(1)), &stored);
}

TEST(DictionaryTest, ReplaceCanChangeThePrimaryKey) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "one");

    // Even the primary key moves: id 1 is gone and id 11 leads to the same object.
    dictionary.ReplaceEntryAndReIndex(stored, Entry(11, "one"));

    EXPECT_FALSE(dictionary.Ids().Exists(Id(1)));
    EXPECT_EQ(&dictionary.Ids().GetEntryRef(Id(11)), &stored);
}

// A value that becomes shared with one more feature: only the group-keyed indexes are redone.
TEST(DictionaryTest, ReplaceRestrictedToListedIndexesLeavesTheOthers) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "value", {1});

    // Only the two group indexes are redone; Names is not, which is sound here since the name
    // stays "value".
    dictionary.ReplaceEntryAndReIndex(stored, Entry(1, "value", {1, 2}),
                                      {&dictionary.Groups(), &dictionary.GroupNames()});

    EXPECT_EQ(dictionary.Groups().GetEntryRefs(2).front(), &stored);
    EXPECT_EQ(&dictionary.GroupNames().GetEntryRef(GroupNameIndex::Key(2, "value")), &stored);
    // Group 1 was held before and still holds one entry, so the kept key is not added twice.
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(1), 1u);
    EXPECT_EQ(dictionary.Names().GetNumberOfKeys(), 1u);
}

// Whichever index refuses the new keys, the entry and every index end as they were.
TEST(DictionaryTest, FailedReplaceRestoresTheEntryAndItsKeys) {
    struct Case {
        const char* what;
        Entry newValues;
    };
    // The second case clashes on the alias "other-default", which entry 3 holds as its plain name;
    // the third clashes with its own key in GroupNameIndex.
    const Case cases[] = {
        {"name held by another entry", Entry(1, "taken", {3})},
        {"alias held by another entry", Entry(1, "other", {3}, "", true)},  // "other-default" exists
        {"own keys clash in the last index", Entry(1, "fresh", {5, 5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDictionary dictionary;
        dictionary.AddAllIndexes();
        const Entry& stored = dictionary.Add(1, "mine", {1});
        dictionary.Add(2, "taken", {2});
        dictionary.Add(3, "other-default", {2});
        const auto before = Snapshot(dictionary);

        EXPECT_THROW(dictionary.ReplaceEntryAndReIndex(stored, c.newValues), ExceptionDuplicateDictionaryIndexEntry);

        // The values of the stored entry are put back as well as its keys.
        EXPECT_EQ(stored.m_name, "mine");
        EXPECT_EQ(stored.m_groups, (std::vector<int>{1}));
        EXPECT_EQ(&dictionary.Names().GetEntryRef("mine"), &stored);
        EXPECT_EQ(Snapshot(dictionary), before);
    }
}

// An index that no longer holds the entry makes the replacement fail before anything changes.
TEST(DictionaryTest, ReplaceOfAnEntryMissingFromAnIndexChangesNothing) {
    // Removing the entry from Groups first means its old keys cannot be found there, which makes
    // the replacement fail with an unknown-key error.
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "mine", {1});
    dictionary.Groups().RemoveIndexEntries(stored);
    const auto before = Snapshot(dictionary);

    EXPECT_THROW(dictionary.ReplaceEntryAndReIndex(stored, Entry(1, "yours", {2})), ExceptionUnknownKeyRequest);

    EXPECT_EQ(stored.m_name, "mine");
    EXPECT_EQ(Snapshot(dictionary), before);
    EXPECT_EQ(&dictionary.Names().GetEntryRef("mine"), &stored);
}

// Id 99 is not stored, so both calls return the reference they were given and change nothing.
TEST(DictionaryTest, ChangesOfAnEntryThatIsNotStoredReturnThePassedEntry) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    dictionary.Add(1, "one");
    const auto before = Snapshot(dictionary);
    const Entry stranger(99, "stranger");

    EXPECT_EQ(&dictionary.ReplaceEntryAndReIndex(stranger, Entry(99, "x")), &stranger);
    EXPECT_EQ(&dictionary.ChangeNonKeyValuesInEntry(stranger, Entry(99, "stranger", {1}, "n")), &stranger);
    EXPECT_EQ(Snapshot(dictionary), before);
}

TEST(DictionaryTest, ChangeNonKeyValuesOverwritesInPlaceWithoutReIndexing) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "one", {1});
    const auto before = Snapshot(dictionary);

    // The first argument is only a lookalike with id 1, yet the stored entry is the one found and
    // overwritten.
    const Entry& changed = dictionary.ChangeNonKeyValuesInEntry(Entry(1, "lookalike"), Entry(1, "one", {1}, "memo"));

    EXPECT_EQ(&changed, &stored);
    EXPECT_EQ(stored.m_note, "memo");
    EXPECT_EQ(Snapshot(dictionary), before);
}

// A new name would change a key of Names, so the change is refused and the entry keeps its old
// values.
TEST(DictionaryTest, ChangeNonKeyValuesRefusesAKeyChange) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "one", {1});

    EXPECT_THROW(dictionary.ChangeNonKeyValuesInEntry(stored, Entry(1, "renamed", {1}, "memo")),
                 ExceptionInvalidArgument);
    EXPECT_EQ(stored.m_name, "one");
    EXPECT_TRUE(stored.m_note.IsEmpty());

    // Restricted to an index whose keys stay the same, the change is allowed.
    dictionary.ChangeNonKeyValuesInEntry(stored, Entry(1, "one", {1, 2}, "memo"), {&dictionary.Names()});
    EXPECT_EQ(stored.m_groups, (std::vector<int>{1, 2}));
}

// AddEntry with a list that leaves out the primary finds the stored entry by its primary key, adds
// only the keys the listed indexes lack, and returns the stored entry.
TEST(DictionaryTest, AddEntryWithoutThePrimaryReIndexesTheStoredEntry) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "value", {1});
    // Groups redone for the grown list; the group-name index is brought up to date afterwards.
    dictionary.ReplaceEntryAndReIndex(stored, Entry(1, "value", {1, 2}), {&dictionary.Groups()});
    // The count is read after the replacement, so the entry passed to AddEntry, created and then
    // dropped, leaves it unchanged.
    const int liveBefore = Entry::s_live.load();

    Entry& result = dictionary.AddEntry(std::make_unique<Entry>(1, "value", std::vector<int>{1, 2}),
                                        {&dictionary.GroupNames(), &dictionary.Groups()});

    EXPECT_EQ(&result, &stored);
    EXPECT_EQ(Entry::s_live, liveBefore);  // the passed entry is dropped
    EXPECT_EQ(&dictionary.GroupNames().GetEntryRef(GroupNameIndex::Key(2, "value")), &stored);
    // Group 1 was already held, so it still has exactly one entry.
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(1), 1u);  // keys already held are not added twice
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(2), 1u);
}

// With no stored entry for id 1, the add outside the primary is refused and the dictionary stays
// as it was.
TEST(DictionaryTest, AddEntryWithoutThePrimaryNeedsAStoredEntry) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const auto before = Snapshot(dictionary);
    EXPECT_THROW(dictionary.AddEntry(std::make_unique<Entry>(1, "absent"), {&dictionary.Names()}),
                 ExceptionUnknownKeyRequest);
    EXPECT_EQ(Snapshot(dictionary), before);
}

// Listing only the primary stores the entry there and gives the other indexes no keys for it.
TEST(DictionaryTest, AddEntryRestrictedToSomeIndexesSkipsTheOthers) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored =
        dictionary.AddEntry(std::make_unique<Entry>(1, "quiet", std::vector<int>{3}), {&dictionary.Ids()});
    EXPECT_EQ(&dictionary.Ids().GetEntryRef(Id(1)), &stored);
    EXPECT_FALSE(dictionary.Names().Exists("quiet"));
    EXPECT_FALSE(dictionary.Groups().AnyExist(3));
}

// Within a key the order is that of insertion, so id 3 comes before id 1 under group 9.
TEST(DictionaryTest, DuplicateIndexReturnsEveryEntryOfAKey) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    dictionary.Add(3, "c", {9});
    dictionary.Add(1, "a", {9, 10});
    dictionary.Add(2, "b", {10});

    EXPECT_EQ(IdsOf(dictionary.Groups().GetEntryRefs(9)), (std::vector<int>{3, 1}));
    EXPECT_EQ(IdsOf(dictionary.Groups().GetEntryRefs(10)), (std::vector<int>{1, 2}));
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(10), 2u);
    EXPECT_EQ(dictionary.Groups().GetNonConstEntryRefs(9).size(), 2u);

    // A key nobody holds gives an empty list, a count of 0 and false, without an exception.
    EXPECT_TRUE(dictionary.Groups().GetEntryRefs(11).empty());
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(11), 0u);
    EXPECT_FALSE(dictionary.Groups().AnyExist(11));
}

// A primary with two keys per entry must still destroy each entry once: both keys lead to one
// object, and s_live drops by two, not four, when the dictionary goes.
TEST(DictionaryTest, EveryEntryIsDestroyedOnceWithTheDictionary) {
    class TwoKeyPrimary : public pdcore::DictionaryIndexWithUnique<CKString, Entry> {
    public:
        CKString GetKeyFromEntry(const Entry& entry, unsigned keyNumber, bool& moreKeys) const override {
            moreKeys = keyNumber == 0;
            return keyNumber == 0 ? entry.m_name : entry.m_name + "-alias";
        }
    };
    const int liveBefore = Entry::s_live.load();
    {
        pdcore::Dictionary<Entry> dictionary;
        auto& primary = dictionary.AddIndex(std::make_unique<TwoKeyPrimary>());
        dictionary.AddIndex(std::make_unique<GroupIndex>());
        dictionary.AddEntry(std::make_unique<Entry>(1, "a"));
        dictionary.AddEntry(std::make_unique<Entry>(2, "b"));
        EXPECT_EQ(&primary.GetEntryRef("a"), &primary.GetEntryRef("a-alias"));
        EXPECT_EQ(Entry::s_live, liveBefore + 2);
    }
    EXPECT_EQ(Entry::s_live, liveBefore);
}

// An empty dictionary refuses an entry, refuses a duplicate index as its first index, and refuses
// a null index; once it has a primary, a null entry is refused.
TEST(DictionaryTest, MisuseIsRefused) {
    pdcore::Dictionary<Entry> empty;
    EXPECT_THROW(empty.AddEntry(std::make_unique<Entry>(1, "a")), ExceptionInvalidArgument);
    EXPECT_THROW(empty.AddIndex(std::make_unique<GroupIndex>()), ExceptionInvalidArgument);
    EXPECT_EQ(empty.GetNumberOfIndexes(), 0u);
    EXPECT_THROW(empty.AddIndex(std::unique_ptr<IdIndex>()), ExceptionInvalidArgument);
    empty.AddIndex(std::make_unique<IdIndex>());
    EXPECT_THROW(empty.AddEntry(nullptr), ExceptionInvalidArgument);
}
