#pragma once

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/observers/NotificationStagingAreaObserverProxy.h"

namespace pdcore {

// Stands in for an observer of one feature at the feature-change observer manager: every feature
// change it receives is staged, on its own and in the order received, for that observer. A bundle
// is taken apart, so the staging area sees separate feature-change notifications; anything that is
// not a feature change is not passed on. Registers under the target's id (GetObserverId()).
class FeatureObserverProxy : public NotificationStagingAreaObserverProxy {
public:
    FeatureObserverProxy(const ObserverRef& target, NotificationStagingArea& stagingArea,
                         const FeatureIdWithContext& feature);
    ~FeatureObserverProxy() override;

    // The feature setting this proxy observes for its target.
    const FeatureIdWithContext& GetFeatureIdWithContext() const noexcept { return m_feature; }

    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

private:
    FeatureIdWithContext m_feature;
};

}  // namespace pdcore
