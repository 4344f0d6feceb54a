#pragma once

#include "pdcore/platform/observers/INotification.h"
#include "pdcore/platform/observers/ObserverRef.h"

namespace pdcore {

// Anything that receives notifications from an observer manager.
class IObserver {
public:
    virtual ~IObserver() = default;

    // observerId is the id the observer registered under (the same object may register under
    // several). The notification may be a NotificationBundle.
    virtual void ProcessNotification(const INotification& notification, unsigned int observerId) = 0;

    // The reference under which this observer registers with the given id.
    virtual ObserverRef GetObserverRef(unsigned int observerId) { return ObserverRef(this, observerId); }

protected:
    IObserver() = default;
    IObserver(const IObserver&) = default;
    IObserver& operator=(const IObserver&) = default;
};

}  // namespace pdcore
