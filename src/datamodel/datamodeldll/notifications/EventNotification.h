#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/notifications/EventObserverSubject.h"
#include "pdcore/platform/observers/Notification.h"

namespace pdcore {

// An event, with a parameter whose type the sender and the receivers of that event agree on.
// The parameter is not owned: it must outlive the delivery of the event.
class EventNotification : public Notification {
public:
    explicit EventNotification(const EventId& event, void* param = nullptr);
    explicit EventNotification(const EventObserverSubject& subject, void* param = nullptr);

    const EventObserverSubject& GetEventObserverSubject() const noexcept;
    const EventId& GetEventId() const noexcept { return GetEventObserverSubject().GetEventId(); }
    void* GetParam() const noexcept { return m_param; }

    std::unique_ptr<INotification> Clone() const override;
    void Dump() const override;

    // The event notification behind a notification, or null when it is something else.
    static const EventNotification* From(const INotification& notification) noexcept;

private:
    void* m_param;
};

}  // namespace pdcore
