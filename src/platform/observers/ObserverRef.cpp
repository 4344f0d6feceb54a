/*
 * Forwards a notification to the referenced observer, passing along the id it registered under.
 */
#include "pdcore/platform/observers/ObserverRef.h"

#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

void ObserverRef::ProcessNotification(const INotification& notification) const {
    if (m_observer != nullptr) m_observer->ProcessNotification(notification, m_observerId);
}

}  // namespace pdcore
