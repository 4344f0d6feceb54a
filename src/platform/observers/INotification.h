#pragma once

#include <memory>

namespace pdcore {

class IObserverSubject;
class NotificationBundle;

// News sent to observers. A notification is either a single one, about one subject, or a
// NotificationBundle that carries several single notifications in order.
class INotification {
public:
    virtual ~INotification() = default;

    virtual std::unique_ptr<INotification> Clone() const = 0;
    virtual bool IsEqual(const INotification& other) const = 0;
    virtual bool IsEqualWithWildcards(const INotification& other) const = 0;
    virtual bool LessThan(const INotification& other) const = 0;
    virtual const IObserverSubject& GetObserverSubject() const = 0;
    // Called on the copy about to be delivered, with the registered subject that matched, so
    // that an observer registered with a wildcard can learn which registration fired.
    virtual void ProcessMatchingRegisteredObserverSubject(const IObserverSubject& registered) = 0;
    // The cheaper form an observer manager uses to serve one notification to several observers
    // without a copy for each: it tells the notification itself, before each observer, which
    // registered subject matched, and keeps that subject unchanged while the notification (or a
    // copy) may share its parts. A notification that can be told again, each time replacing what
    // it was told before, returns true; the default returns false, and the manager then delivers
    // a copy told through ProcessMatchingRegisteredObserverSubject.
    virtual bool RematchRegisteredObserverSubject(const IObserverSubject& /*registered*/) { return false; }
    virtual void Dump() const = 0;

    // The bundle behind this notification, or null for a single notification.
    virtual const NotificationBundle* GetAsBundle() const { return nullptr; }
    bool IsBundle() const { return GetAsBundle() != nullptr; }

protected:
    INotification() = default;
    INotification(const INotification&) = default;
    INotification& operator=(const INotification&) = default;
};

}  // namespace pdcore
