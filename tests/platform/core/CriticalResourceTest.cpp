/*
 * Tests CriticalResource, a lock identified by a name string, and OwnedCriticalResource, which
 * holds such a lock for the length of a scope. The tests check three things. The same thread may
 * enter one lock twice. Two CriticalResource objects built with the same name exclude each other
 * across threads, while different names do not. A scoped holder serializes increments of a shared
 * counter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "pdcore/platform/core/CriticalResource.h"

using pdcore::CriticalResource;
using pdcore::OwnedCriticalResource;

TEST(CriticalResourceTest, ReentrantWithinOneThread) {
    CriticalResource lock("ReentrantTestResource");
    OwnedCriticalResource outer(lock);
    OwnedCriticalResource inner(lock);  // would deadlock if not re-entrant
    SUCCEED();
}

TEST(CriticalResourceTest, SameNameIsSameLockAcrossInstances) {
    CriticalResource first("SharedTestResource");
    first.Enter();
    // Starts true, so the expectation below passes only if the other thread's TryEnter actually
    // reports failure.
    std::atomic<bool> acquired{true};
    std::thread other([&] {
        CriticalResource second("SharedTestResource");
        acquired = second.TryEnter();
        if (acquired) second.Leave();
    });
    other.join();
    first.Leave();
    EXPECT_FALSE(acquired);
}

TEST(CriticalResourceTest, DifferentNamesDoNotBlockEachOther) {
    CriticalResource first("FirstIndependentResource");
    OwnedCriticalResource held(first);
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        CriticalResource second("SecondIndependentResource");
        acquired = second.TryEnter();
        if (acquired) second.Leave();
    });
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(CriticalResourceTest, ExcludesOtherThreadsWhileHeld) {
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            // The holder is built from the name string on each iteration. Without exclusion, the
            // unsynchronized ++counter could lose updates and end below 20000, which is 2 threads
            // × 10000.
            OwnedCriticalResource held(pdcore::CKString("CounterTestResource"));
            ++counter;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}
