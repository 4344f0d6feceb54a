#pragma once

#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationStagingArea.h"
#include "pdcore/platform/observers/ObserverRef.h"

namespace pdcore {

// Stands in for an observer at an observer manager: every notification it receives is staged,
// in the given staging area, for the observer it stands for. Registers under that observer's id
// (GetObserverRef(GetObserverId())). Does not own the staging area, which must outlive it.
class NotificationStagingAreaObserverProxy : public IObserver {
public:
    NotificationStagingAreaObserverProxy(const ObserverRef& target, NotificationStagingArea& stagingArea);
    ~NotificationStagingAreaObserverProxy() override;
    NotificationStagingAreaObserverProxy(const NotificationStagingAreaObserverProxy&) = delete;
    NotificationStagingAreaObserverProxy& operator=(const NotificationStagingAreaObserverProxy&) = delete;

    // Stages the notification for the target observer (NotificationStagingArea::Stage).
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

    unsigned int GetObserverId() const noexcept { return m_target.GetObserverId(); }
    const ObserverRef& GetTargetObserverRef() const noexcept { return m_target; }
    NotificationStagingArea& GetStagingArea() const noexcept { return m_stagingArea; }

private:
    ObserverRef m_target;
    NotificationStagingArea& m_stagingArea;
};

}  // namespace pdcore
