#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "pdcore/platform/core/CriticalResource.h"
#include "utilities/dictionary/DictionaryTestTypes.h"

using namespace dictionarytest;
using pdcore::CriticalResource;

namespace {

// Whether another thread could take the named lock right now.
bool OtherThreadCanEnter(const CKString& lockName) {
    bool entered = false;
    std::thread other([&] {
        CriticalResource lock(lockName);
        entered = lock.TryEnter();
        if (entered) lock.Leave();
    });
    other.join();
    return entered;
}

// Clears the probe however the test ends.
struct ProbeGuard {
    explicit ProbeGuard(std::function<void()> probe) { Entry::s_probe = std::move(probe); }
    ~ProbeGuard() { Entry::s_probe = nullptr; }
};

}  // namespace

TEST(DictionaryLockTest, TheLockIsNamedAfterTheDictionaryType) {
    TestDictionary first;
    pdcore::Dictionary<Entry> second;
    EXPECT_EQ(first.GetLockName(), "class Dictionary<class DictionaryTestEntry>");
    EXPECT_EQ(second.GetLockName(), first.GetLockName());
}

// The probe runs while the entry is overwritten or its keys are computed, that is inside the change.
TEST(DictionaryLockTest, ChangesHoldTheDictionaryLock) {
    struct Case {
        const char* what;
        std::function<void(TestDictionary&, const Entry&)> change;
    };
    const Case cases[] = {
        {"ChangeNonKeyValuesInEntry",
         [](TestDictionary& d, const Entry& e) { d.ChangeNonKeyValuesInEntry(e, Entry(1, "one", {1}, "memo")); }},
        {"ReplaceEntryAndReIndex",
         [](TestDictionary& d, const Entry& e) { d.ReplaceEntryAndReIndex(e, Entry(1, "uno", {2})); }},
        {"AddEntry", [](TestDictionary& d, const Entry&) { d.Add(2, "two"); }},
        {"AddIndex", [](TestDictionary& d, const Entry&) { d.Names(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDictionary dictionary;
        dictionary.Groups();
        const Entry& stored = dictionary.Add(1, "one", {1});
        if (std::string(c.what) != "AddIndex") dictionary.Names();

        int probes = 0;
        bool everEnterable = false;
        {
            ProbeGuard guard([&] {
                ++probes;
                everEnterable = everEnterable || OtherThreadCanEnter(dictionary.GetLockName());
            });
            c.change(dictionary, stored);
        }
        EXPECT_GT(probes, 0);
        EXPECT_FALSE(everEnterable);
        EXPECT_TRUE(OtherThreadCanEnter(dictionary.GetLockName()));  // released afterwards
    }
}

// Two threads re-index their own entries under keys of a shared duplicate index at the same time;
// without the lock the shared index would be corrupted.
TEST(DictionaryLockTest, ConcurrentChangesKeepTheIndexesConsistent) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    constexpr int kEntriesPerThread = 8;
    constexpr int kRounds = 150;
    for (int i = 0; i < 2 * kEntriesPerThread; ++i) {
        dictionary.Add(i, CKString(std::to_string(i)), {0});
    }

    // Lookups take no lock, so each thread finds its entries before the changes start.
    std::vector<const Entry*> stored;
    for (int id = 0; id < 2 * kEntriesPerThread; ++id) stored.push_back(&dictionary.Ids().GetEntryRef(Id(id)));

    auto work = [&](int firstId) {
        for (int round = 1; round <= kRounds; ++round) {
            for (int id = firstId; id < firstId + kEntriesPerThread; ++id) {
                dictionary.ReplaceEntryAndReIndex(*stored[id], Entry(id, CKString(std::to_string(id)), {round % 3}));
            }
        }
    };
    std::thread a(work, 0);
    std::thread b(work, kEntriesPerThread);
    a.join();
    b.join();

    const int finalGroup = kRounds % 3;
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(finalGroup), static_cast<std::size_t>(2 * kEntriesPerThread));
    EXPECT_EQ(dictionary.Groups().GetNumberOfPairs(), static_cast<std::size_t>(2 * kEntriesPerThread));
    EXPECT_EQ(dictionary.GroupNames().GetNumberOfKeys(), static_cast<std::size_t>(2 * kEntriesPerThread));
    for (int id = 0; id < 2 * kEntriesPerThread; ++id) {
        const CKString name(std::to_string(id));
        EXPECT_TRUE(dictionary.GroupNames().Exists(GroupNameIndex::Key(finalGroup, name.c_str()))) << id;
    }
}
