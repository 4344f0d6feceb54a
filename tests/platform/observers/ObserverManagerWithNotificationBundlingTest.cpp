/*
 * Tests for an observer manager that queues notifications while notification is disabled and, once
 * it is enabled again, hands each matching observer one bundle of its matches. Every fixture
 * registers a recording observer named "all" on the wildcard subject. Each RecordingObserver
 * appends to the shared log, so tests check the order and contents of deliveries. Items read
 * "value/payload@matched": "1/2@1" is notification 1 with payload 2, delivered through the
 * registration for 1. The tests cover nested disable and enable, revoking, replacing, dropped
 * duplicates, bundles given as input, and observers that change registrations or add notifications
 * during delivery.
 */
#include <gtest/gtest.h>

#include "ObserverTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/observers/ObserverManagerWithNotificationBundling.h"

using pdcore::ObserverManagerWithNotificationBundling;
using pdcore::testing::Delivery;
using pdcore::testing::NumberNotification;
using pdcore::testing::NumberSubject;
using pdcore::testing::Recipients;
using pdcore::testing::RecordingObserver;
using Strings = std::vector<std::string>;

namespace {

class BundlingTest : public ::testing::Test {
protected:
    // The wildcard registration uses observer id 5. That is why its deliveries read "all#5" and
    // its items end in "@0", the wildcard's value.
    BundlingTest() { manager.RegisterObserver(all.GetObserverRef(5), NumberSubject(NumberSubject::kWildcard)); }

    // What the wildcard observer received, one entry per delivery.
    std::vector<Strings> Received() const {
        // Keeps only the deliveries to "all", so tests that register other observers still compare
        // just what the wildcard observer got.
        std::vector<Strings> received;
        for (const Delivery& delivery : log) {
            if (delivery.observer == "all") received.push_back(delivery.items);
        }
        return received;
    }

    // log is declared before all because all keeps a reference to it, and members are built in
    // declaration order.
    std::vector<Delivery> log;
    ObserverManagerWithNotificationBundling manager{"TestBundlingManager"};
    RecordingObserver all{"all", log};
};

// With notification enabled, AddNotification delivers at once, not as a bundle, and leaves nothing
// queued.
TEST_F(BundlingTest, AddedWhileEnabledIsDeliveredAtOnceAsASingleNotification) {
    manager.AddNotification(NumberNotification(1));
    ASSERT_EQ(log.size(), 1U);
    EXPECT_FALSE(log[0].bundle);
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 0U);
}

// Two disables need two enables. After the first enable both notifications stay queued and
// NotifyObservers delivers nothing. The second enable delivers them as one bundle in adding order.
TEST_F(BundlingTest, DisablingNestsAndOnlyTheLastEnableDelivers) {
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(2));
    manager.EnableObserverNotification();
    EXPECT_TRUE(log.empty());
    manager.NotifyObservers();  // still disabled
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 2U);
    manager.EnableObserverNotification();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_TRUE(log[0].bundle);
    EXPECT_EQ(log[0].items, (Strings{"1/0@0", "2/0@0"}));
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 0U);

    // An enable with no matching disable leaves notification on, so the next AddNotification is
    // delivered at once and the log grows to two entries.
    manager.EnableObserverNotification();  // unbalanced: ignored, stays enabled
    EXPECT_TRUE(manager.IsObserverNotificationEnabled());
    manager.AddNotification(NumberNotification(3));
    EXPECT_EQ(log.size(), 2U);
}

// Observer ids differ from subject values (twos has id 9, nines has id 2), so the recipient
// strings show the id given at registration.
TEST_F(BundlingTest, EachObserverGetsOneBundleOfItsMatchesInOrderOfAdding) {
    RecordingObserver ones("ones", log), twos("twos", log), nines("nines", log);
    manager.RegisterObserver(ones.GetObserverRef(1), NumberSubject(1));
    manager.RegisterObserver(twos.GetObserverRef(9), NumberSubject(2));
    // nines matches none of the added values, so it gets no delivery and the log has three
    // entries.
    manager.RegisterObserver(nines.GetObserverRef(2), NumberSubject(9));
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(2, 1));
    manager.AddNotification(NumberNotification(1, 2));
    manager.AddNotification(NumberNotification(2, 3));
    manager.AddNotification(NumberNotification(1, 4));
    manager.EnableObserverNotification();

    // The expected order follows ascending observer id (1, 5, 9), not registration order, in which
    // all came first.
    ASSERT_EQ(Recipients(log), (Strings{"ones#1", "all#5", "twos#9"}));
    for (const Delivery& delivery : log) EXPECT_TRUE(delivery.bundle);
    // Each bundle keeps adding order, and each item carries the value of the registration that
    // matched it: 1 for ones, 0 for the wildcard, 2 for twos.
    EXPECT_EQ(log[0].items, (Strings{"1/2@1", "1/4@1"}));
    EXPECT_EQ(log[1].items, (Strings{"2/1@0", "1/2@0", "2/3@0", "1/4@0"}));
    EXPECT_EQ(log[2].items, (Strings{"2/1@2", "2/3@2"}));
}

// Revoking the only queued notification leaves nothing to deliver. With 1, 2 and 3 queued,
// revoking 2 leaves a bundle of 1 and 3.
TEST_F(BundlingTest, RevokedNotificationsAreNeverDelivered) {
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    EXPECT_TRUE(manager.RevokeNotification(NumberNotification(1)));
    manager.EnableObserverNotification();
    EXPECT_TRUE(log.empty()) << "nothing left to deliver";

    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.AddNotification(NumberNotification(2));
    manager.AddNotification(NumberNotification(3));
    // Revoke compares payloads too, so 2 with payload 99 does not find the queued 2 with payload
    // 0.
    EXPECT_FALSE(manager.RevokeNotification(NumberNotification(2, 99))) << "not queued";
    EXPECT_TRUE(manager.RevokeNotification(NumberNotification(2)));
    EXPECT_FALSE(manager.RevokeNotification(NumberNotification(2))) << "already revoked";
    EXPECT_FALSE(manager.IsNotificationQueued(NumberNotification(2)));
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), (std::vector<Strings>{{"1/0@0", "3/0@0"}}));
}

// Notification is enabled, so nothing is ever queued; both calls report false and nothing is
// delivered.
TEST_F(BundlingTest, RevokeOrReplaceWithNothingQueuedChangesNothing) {
    EXPECT_FALSE(manager.RevokeNotification(NumberNotification(1)));
    EXPECT_FALSE(manager.ReplaceNotification(NumberNotification(1), NumberNotification(2)));
    EXPECT_TRUE(log.empty());
}

// One replace scenario: the pair given to ReplaceNotification, its expected result, and the bundle
// the wildcard observer should get from a queue of 1, 2, 3. name also names the generated test.
struct ReplaceCase {
    const char* name;
    NumberNotification oldNotification;
    NumberNotification newNotification;
    bool replaced;
    Strings delivered;
};

class BundlingReplaceTest : public BundlingTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(BundlingReplaceTest, ReplacesInPlace) {
    const ReplaceCase& c = GetParam();
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.AddNotification(NumberNotification(2));
    manager.AddNotification(NumberNotification(3));
    EXPECT_EQ(manager.ReplaceNotification(c.oldNotification, c.newNotification), c.replaced);
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), std::vector<Strings>{c.delivered});
}

// First: 2/5 differs from the queued 2/0, so both stay, with 2/5 in 1's place. ByOneAlreadyQueued:
// 3 is already queued, so 1 is dropped and the bundle is 2, 3. ByItself returns true and changes
// nothing. NotQueued returns false.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundlingReplaceTest,
    ::testing::Values(
        ReplaceCase{"Middle", NumberNotification(2), NumberNotification(7), true, {"1/0@0", "7/0@0", "3/0@0"}},
        ReplaceCase{"First", NumberNotification(1), NumberNotification(2, 5), true, {"2/5@0", "2/0@0", "3/0@0"}},
        ReplaceCase{"ByOneAlreadyQueued", NumberNotification(1), NumberNotification(3), true, {"2/0@0", "3/0@0"}},
        ReplaceCase{"ByItself", NumberNotification(2), NumberNotification(2), true, {"1/0@0", "2/0@0", "3/0@0"}},
        ReplaceCase{"NotQueued", NumberNotification(4), NumberNotification(7), false, {"1/0@0", "2/0@0", "3/0@0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The new notification takes the old one's place: 1 can no longer be found, and 8 can be revoked
// like any queued notification.
TEST_F(BundlingTest, ReplacedNotificationCanItselfBeRevoked) {
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.AddNotification(NumberNotification(2));
    ASSERT_TRUE(manager.ReplaceNotification(NumberNotification(1), NumberNotification(8)));
    EXPECT_FALSE(manager.RevokeNotification(NumberNotification(1)));
    EXPECT_TRUE(manager.RevokeNotification(NumberNotification(8)));
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), (std::vector<Strings>{{"2/0@0"}}));
}

// A bundle as the replacement throws ExceptionInvalidArgument, and the old notification stays
// queued.
TEST_F(BundlingTest, ReplacingByABundleIsRefused) {
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    EXPECT_THROW(manager.ReplaceNotification(NumberNotification(1), pdcore::NotificationBundle()),
                 pdcore::ExceptionInvalidArgument);
    EXPECT_TRUE(manager.IsNotificationQueued(NumberNotification(1)));
}

// The second 1/0 is not queued again, so 1 keeps its first place. 1/5 has another payload and
// counts separately, making three.
TEST_F(BundlingTest, IdenticalNotificationAddedTwiceIsDeliveredOnceAtItsFirstPlace) {
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.AddNotification(NumberNotification(2));
    manager.AddNotification(NumberNotification(1));
    manager.AddNotification(NumberNotification(1, 5));  // different payload: a different notification
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 3U);
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), (std::vector<Strings>{{"1/0@0", "2/0@0", "1/5@0"}}));
}

// A short queue is searched, a long one indexed: identical, revoked and replaced notifications are
// found alike at every length, and a delivered queue starts short again.
class BundlingQueueLengthTest : public BundlingTest, public ::testing::WithParamInterface<unsigned int> {};

// Worked for count 5: 1 to 5 are added, the extra 2 and 4 are dropped, then 1/9 is added. 3 is
// revoked. 1 becomes 1/7 in place. 2 is replaced by 1/9, which is already queued, so 2 just
// disappears. The bundle is 1/7, 4, 5, 1/9.
TEST_P(BundlingQueueLengthTest, FindsQueuedNotificationsAtEveryLength) {
    const unsigned int count = GetParam();
    manager.DisableObserverNotification();
    for (unsigned int value = 1; value <= count; ++value) manager.AddNotification(NumberNotification(value));
    for (unsigned int value = 2; value <= count; value += 2) manager.AddNotification(NumberNotification(value));
    manager.AddNotification(NumberNotification(1, 9));
    for (unsigned int value = 3; value <= count; value += 3) {
        EXPECT_TRUE(manager.RevokeNotification(NumberNotification(value)));
    }
    // 3 was revoked in the loop above, so a second revoke fails.
    EXPECT_FALSE(manager.RevokeNotification(NumberNotification(3)));
    EXPECT_TRUE(manager.ReplaceNotification(NumberNotification(1), NumberNotification(1, 7)));
    EXPECT_TRUE(manager.ReplaceNotification(NumberNotification(2), NumberNotification(1, 9)));
    EXPECT_FALSE(manager.IsNotificationQueued(NumberNotification(2)));
    EXPECT_TRUE(manager.IsNotificationQueued(NumberNotification(1, 7)));

    Strings expected;
    for (unsigned int value = 1; value <= count; ++value) {
        if (value == 2 || value % 3 == 0) continue;
        expected.push_back(value == 1 ? "1/7@0" : std::to_string(value) + "/0@0");
    }
    expected.push_back("1/9@0");
    EXPECT_EQ(manager.GetQueuedNotificationCount(), expected.size());
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), std::vector<Strings>{expected});

    // After delivery the queue is empty and short again, and the duplicate 5 is still caught,
    // leaving one entry.
    log.clear();
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(5));
    manager.AddNotification(NumberNotification(5));
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 1U);
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), (std::vector<Strings>{{"5/0@0"}}));
}

// 5 gives a short queue and 60 a long one, covering both ways of finding queued notifications
// named above.
INSTANTIATE_TEST_SUITE_P(Lengths, BundlingQueueLengthTest, ::testing::Values(5U, 60U));

// The bundle's contents are queued one by one. 4 can then be revoked alone, and the bundle's 5
// duplicates the 5 already queued, so only 5 and 6 arrive. The unique_ptr overload queues 6 the
// same way.
TEST_F(BundlingTest, AddingABundleQueuesItsContents) {
    pdcore::NotificationBundle bundle;
    bundle.Add(NumberNotification(4));
    bundle.Add(NumberNotification(5));
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(5));
    manager.AddNotification(bundle);
    manager.AddNotification(std::make_unique<NumberNotification>(6));
    EXPECT_TRUE(manager.RevokeNotification(NumberNotification(4)));
    manager.EnableObserverNotification();
    EXPECT_EQ(Received(), (std::vector<Strings>{{"5/0@0", "6/0@0"}}));
}

// first's reaction unregisters second and then itself during delivery. second, on the same
// subject, then gets nothing, while all still gets its bundle.
TEST_F(BundlingTest, ObserverUnregisteredDuringBundleDeliveryGetsNothing) {
    RecordingObserver first("first", log), second("second", log);
    manager.RegisterObserver(first.GetObserverRef(1), NumberSubject(1));
    manager.RegisterObserver(second.GetObserverRef(2), NumberSubject(1));
    first.SetReaction([&](const auto&, unsigned int) {
        manager.UnregisterObserverFromAllSubjects(second.GetObserverRef(2));
        manager.UnregisterObserverFromAllSubjects(first.GetObserverRef(1));
    });
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.EnableObserverNotification();
    EXPECT_EQ(Recipients(log), (Strings{"first#1", "all#5"}));
}

// The handler's inner enable delivers 2 and 3 at once, so all gets that bundle before the outer
// bundle with 1 reaches it. The handler matches only 1, so it is not called again, and the queue
// ends empty.
TEST_F(BundlingTest, ObserversMayChangeTheModelAgainDuringDelivery) {
    RecordingObserver handler("handler", log);
    manager.RegisterObserver(handler.GetObserverRef(1), NumberSubject(1));
    handler.SetReaction([&](const auto&, unsigned int) {
        // A handler reacting with a mass change of its own.
        manager.DisableObserverNotification();
        manager.AddNotification(NumberNotification(2));
        manager.AddNotification(NumberNotification(3));
        manager.EnableObserverNotification();
    });
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1));
    manager.EnableObserverNotification();
    EXPECT_EQ(Recipients(log), (Strings{"handler#1", "all#5", "all#5"}));
    EXPECT_EQ(Received(), (std::vector<Strings>{{"2/0@0", "3/0@0"}, {"1/0@0"}}));
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 0U);
}

// Destroying a manager that still holds queued notifications delivers none of them.
TEST_F(BundlingTest, ManagerCanBeDestroyedWithQueuedNotifications) {
    auto queued = std::make_unique<ObserverManagerWithNotificationBundling>("Short-lived");
    queued->RegisterObserver(all.GetObserverRef(1), NumberSubject(0));
    queued->DisableObserverNotification();
    queued->AddNotification(NumberNotification(1));
    queued.reset();
    EXPECT_TRUE(log.empty());
}

}  // namespace
