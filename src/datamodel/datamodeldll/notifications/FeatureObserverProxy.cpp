/*
 * Filters what the manager delivers to one feature's observer. A bundle is walked in order; each
 * element, like a single notification, is tested with FeatureChangeNotification::From. Feature
 * changes go to the staging-area base under the same observer id, and anything else is logged at
 * debug level and dropped.
 */
#include "pdcore/datamodel/datamodeldll/notifications/FeatureObserverProxy.h"

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

FeatureObserverProxy::FeatureObserverProxy(const ObserverRef& target, NotificationStagingArea& stagingArea,
                                           const FeatureIdWithContext& feature)
    : NotificationStagingAreaObserverProxy(target, stagingArea), m_feature(feature) {}

FeatureObserverProxy::~FeatureObserverProxy() = default;

void FeatureObserverProxy::ProcessNotification(const INotification& notification, unsigned int observerId) {
    // Shared by the bundle and single cases, so a mixed bundle still passes on its feature
    // changes.
    const auto passOn = [&](const INotification& single) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        if (change == nullptr) {
            PDCORE_LOG_DEBUG("FeatureObserverProxy for %s: ignoring a notification that is not a feature change",
                             m_feature.GetDumpDisplayString().c_str());
            return;
        }
        NotificationStagingAreaObserverProxy::ProcessNotification(*change, observerId);
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& contained : *bundle) passOn(contained);
    } else {
        passOn(notification);
    }
}

}  // namespace pdcore
