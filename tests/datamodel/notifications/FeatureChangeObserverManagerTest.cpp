/*
 * Tests the feature change observer manager. It queues each AddNotification and hands the queue to
 * matching observers only in NotifyObservers or at the last EnableObserverNotification. Observers
 * register with a settings instance, a feature path that may hold wildcards, a change kind and an
 * id. One delivery is one bundle in queue order, and each change in it names the registration it
 * matched. The tests cover nested disabling, revoking and replacing queued changes, dropped
 * duplicates, vector and prebuilt queueing, exact registration matching, writes made during
 * delivery and an observer that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NotificationTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::testing;

namespace {

using Texts = std::vector<std::string>;

// Function-local statics build each path once and hand the same object to every test.
const FeatureIdWithContext& CopiesPath() {
    static const FeatureIdWithContext path(Copies());
    return path;
}
const FeatureIdWithContext& SidesPath() {
    static const FeatureIdWithContext path(Sides());
    return path;
}
const FeatureIdWithContext& AnyPath() {
    static const FeatureIdWithContext path(AnyFeature());
    return path;
}

// Builds an expected entry from change kind, instance and path with DescribeChange, so
// expectations and recorded texts share one format.
std::string Text(FeatureChangeEnum change, SettingsEnum instance, const SettingIdWithContext& path) {
    return DescribeChange(change, instance, path);
}

class FeatureChangeObserverManagerTest : public ::testing::Test {
protected:
    // Registers the observer for every change of every setting.
    void WatchEverything(RecordingObserver& who, unsigned int id = 1) {
        // An ASSERT in a void helper returns only from the helper; the calling test carries on
        // after a failed registration.
        ASSERT_TRUE(manager.RegisterObserver(who, SETTINGS_ANY, AnyPath(), FEAT_CHANGE_ANY, id));
    }

    FeatureChangeObserverManager manager{CKString("DataModelFeatureChangeObserverManager")};
    RecordingObserver observer;
};

}  // namespace

TEST_F(FeatureChangeObserverManagerTest, WritesWaitForNotifyObserversAndArriveAsOneBundleInOrder) {
    WatchEverything(observer);
    EXPECT_TRUE(manager.IsObserverNotificationEnabled());
    // Adding only queues: nothing is delivered before NotifyObservers, and the queued count grows
    // with each add.
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_DEFAULT, CopiesPath(), FEAT_CHANGE_STATE_CHANGED);
    EXPECT_EQ(observer.deliveries, 0);
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 3u);

    // One bundle carries all three changes in the order they were added, and the queue is empty
    // afterwards.
    manager.NotifyObservers();
    EXPECT_EQ(observer.deliveries, 1);
    EXPECT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, SidesPath()),
                                       Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, CopiesPath()),
                                       Text(FEAT_CHANGE_STATE_CHANGED, SETTINGS_DEFAULT, CopiesPath())}));
    EXPECT_TRUE(observer.received[0].inBundle);
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 0u);

    manager.NotifyObservers();  // nothing left
    EXPECT_EQ(observer.deliveries, 1);
}

TEST_F(FeatureChangeObserverManagerTest, ChangeKindWildcards) {
    RecordingObserver anyButParent;
    RecordingObserver anyChange;
    // This kind matches every change except the parent-created one, which FEAT_CHANGE_ANY
    // includes.
    manager.RegisterObserver(anyButParent, SETTINGS_CURRENT, CopiesPath(),
                             FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED, 1);
    manager.RegisterObserver(anyChange, SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_ANY, 2);

    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    manager.NotifyObservers();

    // The parent-created change reaches only the FEAT_CHANGE_ANY registration.
    EXPECT_EQ(anyButParent.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, CopiesPath())}));
    EXPECT_EQ(anyChange.Texts(),
              (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, CopiesPath()),
                     Text(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, SETTINGS_CURRENT, CopiesPath())}));
}

TEST_F(FeatureChangeObserverManagerTest, FeatureObserverReceivesItsCapabilityChanges) {
    const FeatureIdWithContext mediaSize{MediaCol(), MediaSize()};
    // Registered on media-size itself under SETTINGS_ANY, so the capabilities instance is included
    // too.
    manager.RegisterObserver(observer, SETTINGS_ANY, mediaSize, FEAT_CHANGE_ANY, 1);

    // A capability path under media-size reaches the media-size observer; the integer range under
    // copies does not.
    const auto supported = CapabilityPath(mediaSize, CAPTYPE_SUPPORTED_VALUES);
    manager.AddNotification(SETTINGS_CAPABILITIES, supported, FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CAPABILITIES, CapabilityPath(CopiesPath(), CAPTYPE_INT_RANGE),
                            FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();

    ASSERT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CAPABILITIES, supported)}));
    // The recorded registration is the path the observer registered, not the path that changed.
    EXPECT_EQ(observer.received[0].registered, mediaSize.GetDumpDisplayString().str());
}

TEST_F(FeatureChangeObserverManagerTest, WildcardRegistrationLearnsWhichRegistrationFired) {
    const FeatureIdWithContext underMediaCol{MediaCol(), AnyFeature()};
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    // Matches value changes of any feature below media-col in the current settings.
    manager.RegisterObserver(observer, SETTINGS_CURRENT, underMediaCol, FEAT_CHANGE_VALUE_CHANGED, 1);

    manager.AddNotification(SETTINGS_CURRENT, xDimension, FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();

    // The x-dimension under media-col matches and top-level copies does not; the change names the
    // wildcard path it matched.
    ASSERT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, xDimension)}));
    EXPECT_EQ(observer.received[0].registered, underMediaCol.GetDumpDisplayString().str());
}

TEST_F(FeatureChangeObserverManagerTest, EachObserverLearnsItsOwnRegistrationAndAKeptCopyStaysAsDelivered) {
    const FeatureIdWithContext underMediaCol{MediaCol(), AnyFeature()};
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    RecordingObserver second;
    std::unique_ptr<INotification> kept;
    // Clone keeps a copy that lives past the delivery it came from.
    observer.reaction = [&](const INotification& notification) { kept = notification.Clone(); };
    manager.RegisterObserver(observer, SETTINGS_CURRENT, underMediaCol, FEAT_CHANGE_VALUE_CHANGED, 1);
    // A second registration that also matches the x-dimension change, to show each observer gets
    // its own.
    manager.RegisterObserver(second, SETTINGS_ANY, xDimension, FEAT_CHANGE_ANY, 2);

    manager.AddNotification(SETTINGS_CURRENT, xDimension, FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();
    // The registration the copy names may go; the copy keeps what it was told.
    manager.UnregisterObserver(observer, SETTINGS_CURRENT, underMediaCol, FEAT_CHANGE_VALUE_CHANGED, 1);

    ASSERT_EQ(observer.received.size(), 1U);
    ASSERT_EQ(second.received.size(), 1U);
    // Each observer is told the registration it matched, not the other observer's.
    EXPECT_EQ(observer.received[0].registered, underMediaCol.GetDumpDisplayString().str());
    EXPECT_EQ(second.received[0].registered, xDimension.GetDumpDisplayString().str());
    ASSERT_NE(kept, nullptr);
    const NotificationBundle* bundle = kept->GetAsBundle();
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->GetCount(), 1U);
    // From gives null when the bundle item is not a feature change, hence the check below.
    const FeatureChangeNotification* change = FeatureChangeNotification::From(bundle->GetAt(0));
    ASSERT_NE(change, nullptr);
    ASSERT_NE(change->GetOriginallyRegisteredSetting(), nullptr);
    // The copy still names underMediaCol although that registration has been removed.
    EXPECT_TRUE(change->GetOriginallyRegisteredSetting()->IsEqual(underMediaCol));
    EXPECT_TRUE(change->GetSettingIdWithContext().IsEqual(xDimension));
}

TEST_F(FeatureChangeObserverManagerTest, AddThenRevokeWhileDisabledDeliversNothing) {
    WatchEverything(observer);
    // While disabled, adds keep queueing and nothing is delivered.
    manager.DisableObserverNotification();
    EXPECT_FALSE(manager.IsObserverNotificationEnabled());
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    // Revoke removes the queued change and returns true. A second revoke, or revoking a change
    // never queued, returns false.
    EXPECT_TRUE(manager.RevokeNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(manager.RevokeNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED));
    EXPECT_FALSE(manager.RevokeNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED));
    manager.EnableObserverNotification();
    // The revoked change is gone, so enabling and notifying deliver nothing.
    manager.NotifyObservers();
    EXPECT_EQ(observer.deliveries, 0);
}

TEST_F(FeatureChangeObserverManagerTest, NestedDisablesDeliverOnceAtTheLastEnable) {
    WatchEverything(observer);
    // Queued while enabled, but not sent, because only NotifyObservers or the last enable sends.
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    manager.DisableObserverNotification();
    manager.DisableObserverNotification();
    // Disables nest: each one adds one to the count.
    EXPECT_EQ(manager.GetObserverNotificationDisableCount(), 2u);
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();  // disabled: nothing
    // The count goes from 2 to 1; still disabled, so nothing goes out.
    manager.EnableObserverNotification();
    EXPECT_EQ(observer.deliveries, 0);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    // The count goes from 1 to 0, and all three queued changes go out in one bundle, including the
    // one queued before the disables.
    manager.EnableObserverNotification();

    EXPECT_EQ(observer.deliveries, 1);
    EXPECT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, SETTINGS_CURRENT, CopiesPath()),
                                       Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, SidesPath()),
                                       Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, CopiesPath())}));
    EXPECT_TRUE(manager.IsObserverNotificationEnabled());
    EXPECT_EQ(manager.GetObserverNotificationDisableCount(), 0u);

    // An enable without a disable changes nothing: the next write still waits.
    manager.EnableObserverNotification();
    EXPECT_TRUE(manager.IsObserverNotificationEnabled());
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_STATE_CHANGED);
    EXPECT_EQ(observer.deliveries, 1);
    // One disable after the count is back at 0 turns notification off again.
    manager.DisableObserverNotification();
    EXPECT_FALSE(manager.IsObserverNotificationEnabled());
}

TEST_F(FeatureChangeObserverManagerTest, DuplicatesArriveOnceAtTheirFirstPlace) {
    WatchEverything(observer);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    // A newly built path equal to CopiesPath is the same change, so it is dropped and copies keeps
    // its first place ahead of sides.
    manager.AddNotification(SETTINGS_CURRENT, FeatureIdWithContext(Copies()), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();
    EXPECT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, CopiesPath()),
                                       Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, SidesPath())}));
}

TEST_F(FeatureChangeObserverManagerTest, VectorsAndPrebuiltNotificationsQueueInOrder) {
    WatchEverything(observer);
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    // A vector of paths queues one change per path, in vector order.
    manager.AddNotification(SETTINGS_CURRENT, std::vector<FeatureIdWithContext>{SidesPath(), CopiesPath()},
                            FEAT_CHANGE_VALUE_CHANGED);
    // The null entry queues nothing: only x-dimension and sides from this vector appear below, in
    // that order.
    manager.AddNotification(
        SETTINGS_DEFAULT,
        std::vector<std::shared_ptr<SettingIdWithContext>>{std::make_shared<FeatureIdWithContext>(xDimension), nullptr,
                                                           std::make_shared<FeatureIdWithContext>(SidesPath())},
        FEAT_CHANGE_STATE_CHANGED);
    const FeatureChangeNotification prebuilt(SETTINGS_CAPABILITIES, CopiesPath(), FEAT_CHANGE_OPTIONS_STATE_CHANGED);
    // A prebuilt notification is queued under its own subject, keeping its instance and change
    // kind.
    manager.AddNotification(prebuilt, prebuilt.GetObserverSubject());
    manager.AddNotification(SETTINGS_CURRENT, std::make_shared<FeatureIdWithContext>(xDimension),
                            FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED);
    EXPECT_EQ(observer.deliveries, 0);
    manager.NotifyObservers();
    EXPECT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, SidesPath()),
                                       Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, CopiesPath()),
                                       Text(FEAT_CHANGE_STATE_CHANGED, SETTINGS_DEFAULT, xDimension),
                                       Text(FEAT_CHANGE_STATE_CHANGED, SETTINGS_DEFAULT, SidesPath()),
                                       Text(FEAT_CHANGE_OPTIONS_STATE_CHANGED, SETTINGS_CAPABILITIES, CopiesPath()),
                                       Text(FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED, SETTINGS_CURRENT, xDimension)}));
}

TEST_F(FeatureChangeObserverManagerTest, ReplaceTakesThePlaceOfTheQueuedChange) {
    WatchEverything(observer);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    // Replace puts the new change in the old one's place, so the default-instance state change is
    // still delivered before sides.
    EXPECT_TRUE(manager.ReplaceNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED, SETTINGS_DEFAULT,
                                            CopiesPath(), FEAT_CHANGE_STATE_CHANGED));
    // The old copies change was already replaced, so there is nothing to match and Replace returns
    // false.
    EXPECT_FALSE(manager.ReplaceNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED,
                                             SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_STATE_CHANGED));
    manager.NotifyObservers();
    EXPECT_EQ(observer.Texts(), (Texts{Text(FEAT_CHANGE_STATE_CHANGED, SETTINGS_DEFAULT, CopiesPath()),
                                       Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, SidesPath())}));
}

// Registrations with wildcards only before their last feature are filed by that feature; they
// must still receive every change they match, and only those.
TEST_F(FeatureChangeObserverManagerTest, WildcardsBeforeAPlainLeafReachWhatTheyMatch) {
    const FeatureIdWithContext anyThenXDimension{AnyFeature(), XDimension()};
    const FeatureIdWithContext anyThenMediaSize{AnyFeature(), MediaSize()};
    const FeatureIdWithContext underMediaCol{MediaCol(), AnyFeature()};
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    const FeatureIdWithContext mediaSize{MediaCol(), MediaSize()};
    const auto mediaSizeValues = CapabilityPath(mediaSize, CAPTYPE_SUPPORTED_VALUES);
    RecordingObserver xObserver, sizeObserver, colObserver;
    // Wildcards before x-dimension: this matches an x-dimension nested one or more levels deep.
    ASSERT_TRUE(manager.RegisterObserver(xObserver, SETTINGS_ANY, anyThenXDimension, FEAT_CHANGE_ANY, 1));
    ASSERT_TRUE(manager.RegisterObserver(sizeObserver, SETTINGS_ANY, anyThenMediaSize, FEAT_CHANGE_ANY, 2));
    ASSERT_TRUE(manager.RegisterObserver(colObserver, SETTINGS_CURRENT, underMediaCol, FEAT_CHANGE_ANY, 3));
    // The identical registration again is refused.
    EXPECT_FALSE(manager.RegisterObserver(xObserver, SETTINGS_ANY, anyThenXDimension, FEAT_CHANGE_ANY, 1));

    manager.AddNotification(SETTINGS_CURRENT, xDimension, FEAT_CHANGE_VALUE_CHANGED);
    // A top-level x-dimension, which the wildcard registration must not receive.
    manager.AddNotification(SETTINGS_CURRENT, FeatureIdWithContext(XDimension()), FEAT_CHANGE_VALUE_CHANGED);
    // The supported-values capability under media-size, which only the media-size registration
    // should receive.
    manager.AddNotification(SETTINGS_CAPABILITIES, mediaSizeValues, FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();

    // A wildcard stands for one element or more, so a top-level x-dimension is not under it.
    EXPECT_EQ(xObserver.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, xDimension)}));
    // Matches the capability change under media-col/media-size, but not the x-dimension one level
    // deeper.
    EXPECT_EQ(sizeObserver.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CAPABILITIES, mediaSizeValues)}));
    // Registered for the current settings only, so it gets the x-dimension under media-col, but
    // neither the capability change nor copies.
    EXPECT_EQ(colObserver.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, xDimension)}));

    // The first unregister removes the registration; the second finds nothing and returns false.
    EXPECT_TRUE(manager.UnregisterObserver(xObserver, SETTINGS_ANY, anyThenXDimension, FEAT_CHANGE_ANY, 1));
    EXPECT_FALSE(manager.UnregisterObserver(xObserver, SETTINGS_ANY, anyThenXDimension, FEAT_CHANGE_ANY, 1));
}

TEST_F(FeatureChangeObserverManagerTest, RegistrationsAreFoundExactly) {
    WatchEverything(observer);
    // An identical wildcard registration is refused.
    EXPECT_FALSE(manager.RegisterObserver(observer, SETTINGS_ANY, AnyPath(), FEAT_CHANGE_ANY, 1));
    // A concrete registration beside the wildcard one is a registration of its own...
    EXPECT_TRUE(manager.RegisterObserver(observer, SETTINGS_ANY, CopiesPath(), FEAT_CHANGE_ANY, 1));
    // A CAPTYPE_ANY path under copies is a registration of its own, apart from plain copies.
    EXPECT_TRUE(manager.RegisterObserver(observer, SETTINGS_ANY, CapabilityPath(CopiesPath(), CAPTYPE_ANY),
                                         FEAT_CHANGE_ANY, 1));
    // ...and removing it leaves the others in place.
    EXPECT_TRUE(manager.UnregisterObserver(observer, SETTINGS_ANY, CopiesPath(), FEAT_CHANGE_ANY, 1));
    EXPECT_TRUE(manager.UnregisterObserver(observer, SETTINGS_ANY, CapabilityPath(CopiesPath(), CAPTYPE_ANY),
                                           FEAT_CHANGE_ANY, 1));
    EXPECT_FALSE(manager.UnregisterObserver(observer, SETTINGS_ANY, CopiesPath(), FEAT_CHANGE_ANY, 1));
    // Id 2 does not match the wildcard registration made with id 1, so nothing is removed.
    EXPECT_FALSE(manager.UnregisterObserver(observer, SETTINGS_ANY, AnyPath(), FEAT_CHANGE_ANY, 2));

    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();
    // With only the wildcard registration left, the copies change arrives once and names that
    // registration.
    ASSERT_EQ(observer.received.size(), 1u);
    EXPECT_EQ(observer.received[0].registered, AnyPath().GetDumpDisplayString().str());

    EXPECT_TRUE(manager.UnregisterObserver(observer, SETTINGS_ANY, AnyPath(), FEAT_CHANGE_ANY, 1));
    // Removing the last registration leaves the manager with no observers.
    EXPECT_FALSE(manager.HasObservers());
}

TEST_F(FeatureChangeObserverManagerTest, WritesOfAnObserverWaitForTheNextNotifyObservers) {
    RecordingObserver sidesObserver;
    manager.RegisterObserver(observer, SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_ANY, 1);
    manager.RegisterObserver(sidesObserver, SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_ANY, 2);
    // A handler that brings sides into line when copies change.
    observer.reaction = [&](const INotification&) {
        // This add lands in the queue and is not delivered within the delivery running now.
        manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    };

    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();
    EXPECT_EQ(observer.deliveries, 1);
    EXPECT_EQ(sidesObserver.deliveries, 0);
    // The sides change waits in the queue, and notification is still enabled after the delivery.
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 1u);
    EXPECT_TRUE(manager.IsObserverNotificationEnabled());

    manager.NotifyObservers();
    EXPECT_EQ(sidesObserver.Texts(), (Texts{Text(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, SidesPath())}));
}

TEST_F(FeatureChangeObserverManagerTest, AnObserverMayFlushItsOwnWritesDuringDelivery) {
    RecordingObserver sidesObserver;
    manager.RegisterObserver(observer, SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_ANY, 1);
    manager.RegisterObserver(sidesObserver, SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_ANY, 2);
    observer.reaction = [&](const INotification&) {
        manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
        // A NotifyObservers inside a delivery flushes what has been queued so far, here the sides
        // change.
        manager.NotifyObservers();
        EXPECT_EQ(sidesObserver.deliveries, 1);  // delivered inside, before the outer delivery ends
        // Queued after the inner flush, so it waits for the next outer NotifyObservers.
        manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_STATE_CHANGED);
    };

    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();
    EXPECT_EQ(sidesObserver.deliveries, 1);
    EXPECT_EQ(manager.GetQueuedNotificationCount(), 1u);  // the write after the inner flush waits
    manager.NotifyObservers();
    EXPECT_EQ(sidesObserver.deliveries, 2);
}

TEST_F(FeatureChangeObserverManagerTest, AFailingObserverDoesNotStopOthersNorLeaveDeliveryOpen) {
    RecordingObserver second;
    manager.RegisterObserver(observer, SETTINGS_ANY, AnyPath(), FEAT_CHANGE_ANY, 1);
    manager.RegisterObserver(second, SETTINGS_ANY, AnyPath(), FEAT_CHANGE_ANY, 2);
    // The first observer (id 1) throws during delivery.
    observer.reaction = [](const INotification&) { throw std::runtime_error("observer failed"); };

    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    // The exception leaves NotifyObservers, but the second observer (id 2) was still delivered to.
    EXPECT_THROW(manager.NotifyObservers(), std::runtime_error);
    EXPECT_EQ(second.deliveries, 1);

    // Still queueing: a write after the failure waits for the next NotifyObservers.
    observer.reaction = nullptr;
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    // The add is not delivered at once, so the failed delivery left nothing open.
    EXPECT_EQ(second.deliveries, 1);
    manager.NotifyObservers();
    EXPECT_EQ(second.deliveries, 2);
}

TEST_F(FeatureChangeObserverManagerTest, UndoStyleBatchIsDeliveredAtTheEnable) {
    WatchEverything(observer);
    manager.DisableObserverNotification();
    manager.AddNotification(SETTINGS_CURRENT, CopiesPath(), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, SidesPath(), FEAT_CHANGE_VALUE_CHANGED);
    EXPECT_EQ(observer.deliveries, 0);
    // Enabling sends both queued changes as one delivery carrying two changes.
    manager.EnableObserverNotification();
    EXPECT_EQ(observer.deliveries, 1);
    EXPECT_EQ(observer.received.size(), 2u);
}
