/*
 * Tests NotificationStagingArea, which can hold back deliveries to observer references. Without a
 * hold, Stage delivers at once. HoldDelivery calls nest, and only the release that balances the
 * first hold sends what was staged, as one bundle per target, in the order targets were first
 * staged. Staged items can be delivered early, or discarded per target or all at once, even from
 * inside a delivery. NotificationStagingAreaObserverProxy registers with an
 * ObserverManagerWithNotificationBundling for a target and stages what the manager sends it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ObserverTestSupport.h"
#include "pdcore/platform/observers/NotificationStagingArea.h"
#include "pdcore/platform/observers/NotificationStagingAreaObserverProxy.h"
#include "pdcore/platform/observers/ObserverManagerWithNotificationBundling.h"

using pdcore::NotificationStagingArea;
using pdcore::NotificationStagingAreaObserverProxy;
using pdcore::ObserverManagerWithNotificationBundling;
using pdcore::testing::Delivery;
using pdcore::testing::NumberNotification;
using pdcore::testing::NumberSubject;
using pdcore::testing::Recipients;
using pdcore::testing::RecordingObserver;
using Strings = std::vector<std::string>;

namespace {

// Both observers write into the shared log, so the order of deliveries across targets can be
// checked.
class StagingTest : public ::testing::Test {
protected:
    std::vector<Delivery> log;
    NotificationStagingArea area;
    RecordingObserver first{"first", log};
    RecordingObserver second{"second", log};
};

TEST_F(StagingTest, WithoutHoldNotificationsPassStraightThrough) {
    area.Stage(first.GetObserverRef(3), NumberNotification(1));
    ASSERT_EQ(Recipients(log), Strings{"first#3"});
    // A pass-through notification arrives alone, not wrapped in a bundle.
    EXPECT_FALSE(log[0].bundle);
    EXPECT_EQ(area.GetStagedNotificationCount(), 0U);
}

TEST_F(StagingTest, HeldNotificationsGoOutOnTheLastReleaseAsOneBundlePerTarget) {
    area.HoldDelivery();
    area.Stage(second.GetObserverRef(2), NumberNotification(1));
    area.HoldDelivery();
    area.Stage(first.GetObserverRef(1), NumberNotification(2));
    area.Stage(second.GetObserverRef(2), NumberNotification(3));
    EXPECT_EQ(area.GetStagedNotificationCount(), 3U);
    // Counts can be taken overall or for one reference; second#2 holds the items for 1 and 3.
    EXPECT_EQ(area.GetStagedNotificationCount(second.GetObserverRef(2)), 2U);
    area.ReleaseDelivery();
    // This release undoes only the inner hold. The outer hold is still active, so nothing goes
    // out.
    EXPECT_TRUE(log.empty());
    area.ReleaseDelivery();
    ASSERT_EQ(Recipients(log), (Strings{"second#2", "first#1"})) << "targets in order of first staging";
    EXPECT_TRUE(log[0].bundle);
    EXPECT_EQ(log[0].items, (Strings{"1/0@-", "3/0@-"}));
    EXPECT_EQ(log[1].items, (Strings{"2/0@-"}));
    EXPECT_EQ(area.GetStagedNotificationCount(), 0U);
    area.ReleaseDelivery();  // unbalanced: ignored
    EXPECT_FALSE(area.IsHoldingDelivery());
}

TEST_F(StagingTest, DeliverOnRequestWhileHeld) {
    area.HoldDelivery();
    area.Stage(first.GetObserverRef(1), NumberNotification(2));
    area.DeliverStagedNotifications();
    EXPECT_EQ(Recipients(log), Strings{"first#1"});
    area.ReleaseDelivery();
    EXPECT_EQ(log.size(), 1U) << "nothing is delivered twice";
}

TEST_F(StagingTest, DiscardedNotificationsAreNotDelivered) {
    area.HoldDelivery();
    area.Stage(first.GetObserverRef(1), NumberNotification(1));
    area.Stage(second.GetObserverRef(2), NumberNotification(2));
    // Only first#1's item is dropped; second#2's stays staged.
    area.DiscardStagedNotifications(first.GetObserverRef(1));
    area.ReleaseDelivery();
    EXPECT_EQ(Recipients(log), Strings{"second#2"});

    area.HoldDelivery();
    area.Stage(first.GetObserverRef(1), NumberNotification(1));
    area.DiscardAllStagedNotifications();
    area.ReleaseDelivery();
    EXPECT_EQ(log.size(), 1U);
}

TEST_F(StagingTest, TargetDiscardedDuringDeliveryIsNotCalled) {
    // first runs first and discards second's pending bundle during its own delivery, so second is
    // then not called.
    first.SetReaction([&](const auto&, unsigned int) { area.DiscardStagedNotifications(second.GetObserverRef(2)); });
    area.HoldDelivery();
    area.Stage(first.GetObserverRef(1), NumberNotification(1));
    area.Stage(second.GetObserverRef(2), NumberNotification(2));
    area.ReleaseDelivery();
    EXPECT_EQ(Recipients(log), Strings{"first#1"});
}

TEST_F(StagingTest, FailingTargetDoesNotStopTheOthers) {
    first.SetReaction([](const auto&, unsigned int) { throw std::runtime_error("target failed"); });
    area.HoldDelivery();
    area.Stage(first.GetObserverRef(1), NumberNotification(1));
    area.Stage(second.GetObserverRef(2), NumberNotification(2));
    // first throws, yet second is still delivered before the exception reaches the caller.
    EXPECT_THROW(area.ReleaseDelivery(), std::runtime_error);
    EXPECT_EQ(Recipients(log), (Strings{"first#1", "second#2"}));
}

TEST_F(StagingTest, ProxiesCollectWhatTheManagerSendsForTheirTargets) {
    ObserverManagerWithNotificationBundling manager("Proxied");
    // Each proxy wraps a target reference with id 11 or 12 and forwards what it receives into
    // area.
    NotificationStagingAreaObserverProxy firstProxy(first.GetObserverRef(11), area);
    NotificationStagingAreaObserverProxy secondProxy(second.GetObserverRef(12), area);
    EXPECT_EQ(firstProxy.GetObserverId(), 11U);
    EXPECT_EQ(firstProxy.GetTargetObserverRef(), first.GetObserverRef(11));
    // The proxy registers under its own reference, using the same id as its target: value 1 for
    // first, 0 for second.
    manager.RegisterObserver(firstProxy.GetObserverRef(firstProxy.GetObserverId()), NumberSubject(1));
    manager.RegisterObserver(secondProxy.GetObserverRef(secondProxy.GetObserverId()), NumberSubject(0));

    area.HoldDelivery();
    // The two notifications added while the manager is disabled, and the one added after enabling,
    // all end up in the held area. Nothing reaches the observers before the release.
    manager.DisableObserverNotification();
    manager.AddNotification(NumberNotification(1, 1));
    manager.AddNotification(NumberNotification(2, 2));
    manager.EnableObserverNotification();
    manager.AddNotification(NumberNotification(1, 3));
    EXPECT_TRUE(log.empty());
    area.ReleaseDelivery();

    // Each target gets one bundle with every matching item from both rounds. first matched only
    // value 1, while second matched everything through its 0 registration.
    ASSERT_EQ(Recipients(log), (Strings{"first#11", "second#12"}));
    EXPECT_EQ(log[0].items, (Strings{"1/1@1", "1/3@1"})) << "the matched registration travels with each";
    EXPECT_EQ(log[1].items, (Strings{"1/1@0", "2/2@0", "1/3@0"}));
}

}  // namespace
