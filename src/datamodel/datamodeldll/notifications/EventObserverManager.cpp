/*
 * Adapts the generic observer manager to events. Each overload turns an IObserver and its id into
 * the reference the base stores, and an EventId into an EventObserverSubject. It then defers to
 * the base for storing, matching and sending, and returns the base's result unchanged.
 */
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"

#include <utility>

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

EventObserverManager::EventObserverManager(CKString name) : ObserverManager(std::move(name)) {}

EventObserverManager::~EventObserverManager() = default;

bool EventObserverManager::RegisterObserver(IObserver& observer, const EventObserverSubject& subject,
                                            unsigned int observerId) {
    // The stored reference is built from the id, so unregistering must pass the same id that was
    // used here.
    return ObserverManager::RegisterObserver(observer.GetObserverRef(observerId), subject);
}

bool EventObserverManager::RegisterObserver(IObserver& observer, const EventId& event, unsigned int observerId) {
    // Forwards to the subject overload, so both overloads build the observer reference the same
    // way.
    return RegisterObserver(observer, EventObserverSubject(event), observerId);
}

ObserverRegistration EventObserverManager::RegisterScopedObserver(IObserver& observer, const EventId& event,
                                                                  unsigned int observerId) {
    return ObserverManager::RegisterScopedObserver(observer.GetObserverRef(observerId), EventObserverSubject(event));
}

bool EventObserverManager::UnregisterObserver(IObserver& observer, const EventObserverSubject& subject,
                                              unsigned int observerId) {
    // Builds the reference exactly as RegisterObserver does, so a registration is found only under
    // its own id.
    return ObserverManager::UnregisterObserver(observer.GetObserverRef(observerId), subject);
}

bool EventObserverManager::UnregisterObserver(IObserver& observer, const EventId& event, unsigned int observerId) {
    return UnregisterObserver(observer, EventObserverSubject(event), observerId);
}

void EventObserverManager::ProcessEventNotification(const EventNotification& notification) {
    // Logged before the send, so the trace shows the event even when no observer matches it.
    PDCORE_LOG_TRACE("%s: sending %s", GetName().c_str(),
                     notification.GetObserverSubject().GetDumpDisplayString().c_str());
    SendNotification(notification);
}

void EventObserverManager::Dump() const {
    // Adds nothing to the base's dump.
    ObserverManager::Dump();
}

}  // namespace pdcore
