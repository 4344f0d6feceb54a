/*
 * Forwards every notification handed to this proxy into the staging area, for the observer it
 * stands for, ignoring the observer id the caller passes. The proxy keeps a copy of the target
 * reference and a reference to the area.
 */
#include "pdcore/platform/observers/NotificationStagingAreaObserverProxy.h"

namespace pdcore {

NotificationStagingAreaObserverProxy::NotificationStagingAreaObserverProxy(const ObserverRef& target,
                                                                           NotificationStagingArea& stagingArea)
    : m_target(target), m_stagingArea(stagingArea) {}

NotificationStagingAreaObserverProxy::~NotificationStagingAreaObserverProxy() = default;

void NotificationStagingAreaObserverProxy::ProcessNotification(const INotification& notification,
                                                               unsigned int /*observerId*/) {
    m_stagingArea.Stage(m_target, notification);
}

}  // namespace pdcore
