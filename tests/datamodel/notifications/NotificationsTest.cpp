/*
 * Checks that notification objects keep their event id, parameter pointer, feature path and change
 * kind when cloned through the INotification interface, and that each From helper recovers a
 * concrete type only when the object is of that type. FeatureChangeNotification also records the
 * registration it was matched against: the tests call ProcessMatchingRegisteredObserverSubject
 * after construction and before comparing, ordering or cloning, because that recorded setting
 * takes part in IsEqual and LessThan. The ordering checks require LessThan to be irreflexive and
 * to order every unequal pair one way only.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NotificationTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventWithFeatureNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::testing;

TEST(EventNotificationTest, CarriesEventAndParameterThroughClones) {
    int payload = 7;
    // The parameter is checked by address, so the notification and its clone hand back the same
    // pointer rather than a copy of the int; payload must outlive both.
    const EventNotification event(EVENT_DRIVER_DEFAULT_ALL, &payload);
    EXPECT_EQ(event.GetEventId(), EventId(EVENT_DRIVER_DEFAULT_ALL));
    EXPECT_EQ(event.GetParam(), &payload);
    // Event notifications report the same subject kind that EventObserverSubject registrations
    // use, which is what lets the two be compared when matching.
    EXPECT_EQ(event.GetObserverSubject().GetSubjectKind(), EventObserverSubject::kSubjectKind);

    // Clone returns a base-typed pointer; From casts it back and returns nullptr for any
    // notification that is not an EventNotification.
    const std::unique_ptr<INotification> copy = event.Clone();
    const EventNotification* copied = EventNotification::From(*copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetParam(), &payload);
    EXPECT_TRUE(copy->IsEqual(event));
    // Same parameter, different event: IsEqual compares the event id as well as the parameter.
    EXPECT_FALSE(copy->IsEqual(EventNotification(EVENT_DRIVER_UI_MAIN_OK, &payload)));
    // EVENT_ANY without a parameter matches the specific event under wildcard comparison, so the
    // parameter plays no part in that match.
    EXPECT_TRUE(EventNotification(EVENT_ANY).IsEqualWithWildcards(event));
    // The one-argument constructor leaves the parameter null.
    EXPECT_EQ(EventNotification(EVENT_ANY).GetParam(), nullptr);
}

TEST(EventNotificationTest, EventWithFeatureKeepsItsFeatureThroughClones) {
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    const EventWithFeatureNotification event(EVENT_DRIVER_UI_CHECK_PAPER_SIZE, xDimension);
    // GetFeatureEnum yields the last element of the path, XDimension, not the MediaCol context it
    // sits in.
    EXPECT_EQ(event.GetFeatureEnum(), XDimension().GetFeatureEnum());

    const std::unique_ptr<INotification> copy = event.Clone();
    const auto* copied = dynamic_cast<const EventWithFeatureNotification*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetFeatureIdWithContext().IsEqual(xDimension));
    EXPECT_EQ(copied->GetEventId(), EventId(EVENT_DRIVER_UI_CHECK_PAPER_SIZE));
    // EventNotification::From accepts the derived EventWithFeatureNotification, while the
    // feature-change From rejects it: each From follows the class hierarchy, not the notification
    // family.
    EXPECT_NE(EventNotification::From(*copy), nullptr);
    EXPECT_EQ(FeatureChangeNotification::From(*copy), nullptr);
}

TEST(FeatureChangeNotificationTest, RecordsACopyOfTheRegisteredSetting) {
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    FeatureChangeNotification change(SETTINGS_CURRENT, xDimension, FEAT_CHANGE_VALUE_CHANGED);
    // Nothing is recorded until a matching registration is processed.
    EXPECT_EQ(change.GetOriginallyRegisteredSetting(), nullptr);
    EXPECT_EQ(change.GetSettingsInstanceId(), SettingsInstanceId(SETTINGS_CURRENT));
    EXPECT_EQ(change.GetFeatureChangeId(), FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_TRUE(change.GetSettingIdWithContext().IsEqual(xDimension));

    // Another kind of subject leaves nothing behind.
    change.ProcessMatchingRegisteredObserverSubject(EventObserverSubject(EVENT_ANY));
    EXPECT_EQ(change.GetOriginallyRegisteredSetting(), nullptr);

    // Held in a shared_ptr so the test can extend the path after registering and show that the
    // notification kept its own copy.
    auto registeredPath = std::make_shared<FeatureIdWithContext>(FeatureIdWithContext{MediaCol(), AnyFeature()});
    const FeatureChangeObserverSubject registered(SETTINGS_ANY, registeredPath, FEAT_CHANGE_ANY);
    change.ProcessMatchingRegisteredObserverSubject(registered);
    ASSERT_NE(change.GetOriginallyRegisteredSetting(), nullptr);
    EXPECT_TRUE(change.GetOriginallyRegisteredSetting()->IsEqual(*registeredPath));
    // A copy: changing the registration's path afterwards does not reach the notification.
    registeredPath->PushFeature(Copies());
    // Two elements, MediaCol and AnyFeature; the Copies element pushed onto the registration
    // afterwards is absent.
    EXPECT_EQ(change.GetOriginallyRegisteredSetting()->GetPathLength(), 2u);

    const std::unique_ptr<INotification> copy = change.Clone();
    const FeatureChangeNotification* copied = FeatureChangeNotification::From(*copy);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetOriginallyRegisteredSetting(), nullptr);
    // The clone carries the recorded registration too.
    EXPECT_EQ(copied->GetOriginallyRegisteredSetting()->GetPathLength(), 2u);
}

TEST(FeatureChangeNotificationTest, EqualityIncludesTheRegisteredSetting) {
    const FeatureIdWithContext copies(Copies());
    const FeatureChangeNotification plain(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED);
    FeatureChangeNotification viaWildcard(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED);
    // Only the recorded registration differs among plain, viaWildcard and viaFeature: none, an
    // AnyFeature path, and the Copies path itself.
    viaWildcard.ProcessMatchingRegisteredObserverSubject(
        FeatureChangeObserverSubject(SETTINGS_ANY, FeatureIdWithContext(AnyFeature()), FEAT_CHANGE_ANY));
    FeatureChangeNotification viaFeature(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED);
    viaFeature.ProcessMatchingRegisteredObserverSubject(
        FeatureChangeObserverSubject(SETTINGS_ANY, copies, FEAT_CHANGE_ANY));

    EXPECT_TRUE(plain.IsEqual(FeatureChangeNotification(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED)));
    // Equality fails in both directions when only one side has a recorded registration.
    EXPECT_FALSE(plain.IsEqual(viaWildcard));
    EXPECT_FALSE(viaWildcard.IsEqual(plain));
    EXPECT_FALSE(viaWildcard.IsEqual(viaFeature));
    EXPECT_TRUE(viaWildcard.IsEqual(*viaWildcard.Clone()));
    // The change kind is part of equality.
    EXPECT_FALSE(plain.IsEqual(FeatureChangeNotification(SETTINGS_CURRENT, copies, FEAT_CHANGE_STATE_CHANGED)));
    // A notification of another type is never equal, even with a wildcard event.
    EXPECT_FALSE(plain.IsEqual(EventNotification(EVENT_ANY)));

    // The order agrees with equality: unequal notifications are ordered one way or the other.
    const FeatureChangeNotification* all[] = {&plain, &viaWildcard, &viaFeature};
    // Every pair is checked, including each notification against itself, which must not order
    // before itself.
    for (const auto* a : all) {
        for (const auto* b : all) {
            if (a == b) {
                EXPECT_FALSE(a->LessThan(*b));
            } else {
                EXPECT_NE(a->LessThan(*b), b->LessThan(*a));
            }
        }
    }
    EXPECT_TRUE(plain.LessThan(viaWildcard));  // an absent registration orders first
}
