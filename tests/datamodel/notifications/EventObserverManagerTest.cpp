/*
 * Exercises the event observer manager on its own. It covers registration by a single event or
 * EVENT_ANY with an observer id, delivery of plain and feature-carrying events, delivery order,
 * refused duplicates and exact unregistration. Each event passed to ProcessEventNotification is
 * delivered at once to every matching registration, without a later flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotificationTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventWithFeatureNotification.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::testing;

namespace {

class EventObserverManagerTest : public ::testing::Test {
protected:
    // Each test gets a new manager and observer, so no registration carries over between tests.
    EventObserverManager manager{CKString("DataModelEventObserverManager")};
    RecordingObserver observer;
};

}  // namespace

TEST_F(EventObserverManagerTest, AnyReceivesEveryEventAndAPlainEventOnlyItself) {
    RecordingObserver okObserver;
    // Register returns true for a registration the manager did not have yet.
    ASSERT_TRUE(manager.RegisterObserver(observer, EventId(EVENT_ANY), 1));
    ASSERT_TRUE(manager.RegisterObserver(okObserver, EventId(EVENT_DRIVER_UI_MAIN_OK), 2));

    const EventEnum sent[] = {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL, EVENT_SETTINGS_UNDO_STATE_CHANGED,
                              EVENT_NO_MORE_EVENTS};
    for (EventEnum event : sent) manager.ProcessEventNotification(EventNotification(event));

    // The EVENT_ANY observer gets all four events in the order they were sent; the OK observer
    // gets only its own.
    EXPECT_EQ(observer.Texts(), (std::vector<std::string>{"event 21002", "event 21003", "event 21055", "event 21132"}));
    EXPECT_EQ(observer.deliveries, 4);  // at once, one by one: events are never bundled
    EXPECT_EQ(okObserver.Texts(), (std::vector<std::string>{"event 21002"}));
}

TEST_F(EventObserverManagerTest, ParameterAndFeatureReachTheObserver) {
    manager.RegisterObserver(observer, EventObserverSubject(EVENT_DRIVER_UI_CHECK_PAPER_SIZE), 5);
    const EventWithFeatureNotification* seen = nullptr;
    FeatureIdWithContext seenFeature;
    // The cast and the read happen during delivery, while the notification is still alive.
    observer.reaction = [&](const INotification& notification) {
        seen = dynamic_cast<const EventWithFeatureNotification*>(&notification);
        if (seen != nullptr) seenFeature = seen->GetFeatureIdWithContext();
    };
    int payload = 0;
    manager.ProcessEventNotification(EventWithFeatureNotification(
        EVENT_DRIVER_UI_CHECK_PAPER_SIZE, FeatureIdWithContext{MediaCol(), MediaSize()}, &payload));
    ASSERT_EQ(observer.received.size(), 1u);
    // The parameter pointer arrives exactly as passed, together with the id given at registration.
    EXPECT_EQ(observer.received[0].param, &payload);
    EXPECT_EQ(observer.received[0].observerId, 5u);
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(seenFeature.IsEqual(FeatureIdWithContext{MediaCol(), MediaSize()}));
}

TEST_F(EventObserverManagerTest, ObserverIdsOrderDeliveryAndOneObjectMayRegisterTwice) {
    RecordingObserver other;
    std::vector<std::string> order;
    observer.reaction = [&](const INotification&) { order.push_back("observer"); };
    other.reaction = [&](const INotification&) { order.push_back("other"); };
    // Registered out of id order (26014, then 3, then 10) so the expected order below can only
    // come from the ids.
    manager.RegisterObserver(observer, EventId(EVENT_DRIVER_DEFAULT_ALL), 26014);
    manager.RegisterObserver(other, EventId(EVENT_ANY), 3);
    manager.RegisterObserver(observer, EventId(EVENT_ANY), 10);
    // The same object, event and id a second time is refused.
    EXPECT_FALSE(manager.RegisterObserver(observer, EventId(EVENT_ANY), 10));

    manager.ProcessEventNotification(EventNotification(EVENT_DRIVER_DEFAULT_ALL));
    // Delivery runs by ascending id: other (3), observer (10), observer (26014). An object
    // registered twice gets the event once per registration.
    EXPECT_EQ(order, (std::vector<std::string>{"other", "observer", "observer"}));
    ASSERT_EQ(observer.received.size(), 2u);
    EXPECT_EQ(observer.received[0].observerId, 10u);
    EXPECT_EQ(observer.received[1].observerId, 26014u);
}

TEST_F(EventObserverManagerTest, UnregisterRemovesOnlyTheExactRegistration) {
    EXPECT_FALSE(manager.HasObservers());
    manager.RegisterObserver(observer, EventId(EVENT_ANY), 1);
    manager.RegisterObserver(observer, EventId(EVENT_DRIVER_UI_MAIN_OK), 1);
    EXPECT_TRUE(manager.HasObservers());
    // CANCEL has an observer through the EVENT_ANY registration alone.
    EXPECT_TRUE(manager.HasObservers(EventId(EVENT_DRIVER_UI_MAIN_CANCEL)));

    // Unregistering must name event and id exactly as registered: CANCEL was never registered, and
    // OK was registered with id 1, not 2.
    EXPECT_FALSE(manager.UnregisterObserver(observer, EventId(EVENT_DRIVER_UI_MAIN_CANCEL), 1));
    EXPECT_FALSE(manager.UnregisterObserver(observer, EventId(EVENT_DRIVER_UI_MAIN_OK), 2));
    EXPECT_TRUE(manager.UnregisterObserver(observer, EventId(EVENT_ANY), 1));
    EXPECT_FALSE(manager.HasObservers(EventId(EVENT_DRIVER_UI_MAIN_CANCEL)));

    manager.ProcessEventNotification(EventNotification(EVENT_DRIVER_UI_MAIN_CANCEL));
    manager.ProcessEventNotification(EventNotification(EVENT_DRIVER_UI_MAIN_OK));
    // Once the EVENT_ANY registration is gone, only OK still reaches the observer.
    EXPECT_EQ(observer.Texts(), (std::vector<std::string>{"event 21002"}));

    // A subject built from the event names the same registration as an EventId does.
    EXPECT_TRUE(manager.UnregisterObserver(observer, EventObserverSubject(EVENT_DRIVER_UI_MAIN_OK), 1));
    EXPECT_FALSE(manager.HasObservers());
}
