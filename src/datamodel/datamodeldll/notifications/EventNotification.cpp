/*
 * Implements the event notification: an event subject plus an untyped parameter pointer that this
 * code only stores, copies and prints, never dereferencing or freeing it. The first constructor
 * builds a new subject from an event id, and the second hands an existing subject to the base;
 * From, Clone and Dump all work on that subject.
 */
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

EventNotification::EventNotification(const EventId& event, void* param)
    : Notification(std::make_unique<EventObserverSubject>(event)), m_param(param) {}

EventNotification::EventNotification(const EventObserverSubject& subject, void* param)
    : Notification(subject), m_param(param) {}

const EventObserverSubject& EventNotification::GetEventObserverSubject() const noexcept {
    // Built from an event subject, and the base never replaces it by another kind.
    return static_cast<const EventObserverSubject&>(GetObserverSubject());
}

const EventNotification* EventNotification::From(const INotification& notification) noexcept {
    // A bundle answers null at once, without a dynamic cast being tried.
    if (notification.IsBundle()) return nullptr;
    return dynamic_cast<const EventNotification*>(&notification);
}

std::unique_ptr<INotification> EventNotification::Clone() const {
    // The implicit copy copies the pointer m_param and not what it points to, so the clone shares
    // the sender's parameter.
    return std::make_unique<EventNotification>(*this);
}

void EventNotification::Dump() const {
    PDCORE_LOG_DEBUG("EventNotification: %s, param %p", GetObserverSubject().GetDumpDisplayString().c_str(), m_param);
}

}  // namespace pdcore
