/*
 * Tests the proxy that stands in for a target observer. The proxy is built from the target's
 * observer reference under id 7, a staging area and a feature. ProcessNotification splits a bundle
 * into single feature changes, drops any notification that is not a feature change, and stages
 * what remains for the target. The staging area's HoldDelivery keeps staged changes back until
 * ReleaseDelivery. Without a hold, each change is handed to the target as its own delivery. When
 * the proxy is registered at a FeatureChangeObserverManager, the manager's changes reach the
 * target together with the registration that matched them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotificationTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureObserverProxy.h"
#include "pdcore/platform/observers/NotificationStagingArea.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::testing;

namespace {

using Texts = std::vector<std::string>;

// Builds one bundle holding a value change for each path, in the given order, followed by one
// event.
NotificationBundle MixedBundle(const std::vector<FeatureIdWithContext>& paths) {
    NotificationBundle bundle;
    for (const auto& path : paths)
        bundle.Add(FeatureChangeNotification(SETTINGS_CURRENT, path, FEAT_CHANGE_VALUE_CHANGED));
    bundle.Add(EventNotification(EVENT_DRIVER_UI_MAIN_OK));  // not a feature change: not passed on
    return bundle;
}

// Gives the texts RecordingObserver should log for MixedBundle's changes, built with the same
// DescribeChange format and in the same order.
Texts ExpectedTexts(const std::vector<FeatureIdWithContext>& paths) {
    Texts texts;
    for (const auto& path : paths) texts.push_back(DescribeChange(FEAT_CHANGE_VALUE_CHANGED, SETTINGS_CURRENT, path));
    return texts;
}

class FeatureObserverProxyTest : public ::testing::Test {
protected:
    const std::vector<FeatureIdWithContext> paths{FeatureIdWithContext(Sides()), FeatureIdWithContext(Copies()),
                                                  FeatureIdWithContext{MediaCol(), MediaSize()}};
    // Members are initialised in declaration order, so target and stagingArea exist before proxy,
    // whose constructor takes references to both; they are also destroyed after it.
    RecordingObserver target;
    NotificationStagingArea stagingArea;
    FeatureObserverProxy proxy{target.GetObserverRef(7), stagingArea, FeatureIdWithContext(Copies())};
};

}  // namespace

TEST_F(FeatureObserverProxyTest, KeepsItsTargetIdAndFeature) {
    EXPECT_EQ(proxy.GetObserverId(), 7u);
    EXPECT_TRUE(proxy.GetFeatureIdWithContext().IsEqual(FeatureIdWithContext(Copies())));
}

TEST_F(FeatureObserverProxyTest, BundleReachesTheStagingAreaAsSeparateChangesInOrder) {
    stagingArea.HoldDelivery();
    proxy.ProcessNotification(MixedBundle(paths), 7);
    // Three paths give three staged entries, because the trailing event is dropped.
    EXPECT_EQ(stagingArea.GetStagedNotificationCount(target.GetObserverRef(7)), 3u);
    EXPECT_EQ(target.deliveries, 0);

    stagingArea.ReleaseDelivery();
    EXPECT_EQ(target.Texts(), ExpectedTexts(paths));
    // The id 7 given to GetObserverRef in the fixture travels with each staged change.
    EXPECT_EQ(target.received[0].observerId, 7u);
}

TEST_F(FeatureObserverProxyTest, WithoutHoldEachChangeIsHandedOverOnItsOwn) {
    proxy.ProcessNotification(MixedBundle(paths), 7);
    // One delivery per feature change, and none for the event, so 3 calls; none of them arrives as
    // a bundle.
    EXPECT_EQ(target.deliveries, 3);
    EXPECT_EQ(target.Texts(), ExpectedTexts(paths));
    for (const Received& item : target.received) EXPECT_FALSE(item.inBundle);

    proxy.ProcessNotification(FeatureChangeNotification(SETTINGS_CURRENT, paths[0], FEAT_CHANGE_VALUE_CHANGED), 7);
    proxy.ProcessNotification(EventNotification(EVENT_ANY), 7);
    // The lone change adds one delivery, making 4; the lone event adds none.
    EXPECT_EQ(target.deliveries, 4);
}

TEST_F(FeatureObserverProxyTest, StandsInForItsTargetAtTheFeatureChangeManager) {
    FeatureChangeObserverManager manager{CKString("DataModelFeatureChangeObserverManager")};
    // All three wildcards match, so every change added below reaches the proxy; the registration
    // id is the proxy's own id, 7.
    manager.RegisterObserver(proxy, SETTINGS_ANY, FeatureIdWithContext(AnyFeature()), FEAT_CHANGE_ANY,
                             proxy.GetObserverId());
    for (const auto& path : paths) manager.AddNotification(SETTINGS_CURRENT, path, FEAT_CHANGE_VALUE_CHANGED);

    stagingArea.HoldDelivery();
    manager.NotifyObservers();
    EXPECT_EQ(target.deliveries, 0);
    stagingArea.ReleaseDelivery();

    // The three staged changes reach the target in a single ProcessNotification call, not in
    // three.
    EXPECT_EQ(target.deliveries, 1);
    EXPECT_EQ(target.Texts(), ExpectedTexts(paths));
    // The registration that fired travels with each change.
    for (const Received& item : target.received) {
        // The recorded registration is the wildcard feature path that matched, not the path that
        // changed.
        EXPECT_EQ(item.registered, FeatureIdWithContext(AnyFeature()).GetDumpDisplayString().str());
    }
    // Removes the proxy's registration before the manager goes out of scope at the end of the
    // test.
    manager.UnregisterObserverFromAllSubjects(proxy.GetObserverRef(proxy.GetObserverId()));
}
