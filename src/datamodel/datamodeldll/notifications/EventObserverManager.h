#pragma once

#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverSubject.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/ObserverManager.h"

namespace pdcore {

// Delivers events to their observers at once, on the calling thread. An observer registers under
// an id (IObserver::GetObserverRef(id)); lower ids are served first, and one observer object may
// register under several ids.
class EventObserverManager : public ObserverManager {
public:
    explicit EventObserverManager(CKString name);
    ~EventObserverManager() override;

    using ObserverManager::RegisterObserver;
    using ObserverManager::RegisterScopedObserver;
    using ObserverManager::UnregisterObserver;
    // False when the observer is already registered under this id for this event.
    bool RegisterObserver(IObserver& observer, const EventObserverSubject& subject, unsigned int observerId);
    bool RegisterObserver(IObserver& observer, const EventId& event, unsigned int observerId);
    // Registers as above; the handle unregisters when it goes (empty when the registration existed).
    [[nodiscard]] ObserverRegistration RegisterScopedObserver(IObserver& observer, const EventId& event,
                                                              unsigned int observerId);
    // False when there was no such registration.
    bool UnregisterObserver(IObserver& observer, const EventObserverSubject& subject, unsigned int observerId);
    bool UnregisterObserver(IObserver& observer, const EventId& event, unsigned int observerId);

    // Sends the event to every observer whose registered event matches it.
    void ProcessEventNotification(const EventNotification& notification);

    using ObserverManager::HasObservers;
    bool HasObservers(const EventId& event) const { return HasObservers(EventObserverSubject(event)); }

    void Dump() const override;
};

}  // namespace pdcore
