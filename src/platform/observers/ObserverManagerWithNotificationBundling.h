#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "pdcore/platform/observers/ObserverManager.h"

namespace pdcore {

// An observer manager that can hold notifications back and deliver them together.
//
// Disable/EnableObserverNotification nest: delivery is disabled while more disables than enables
// have been made, and the enable that balances the first disable delivers what was queued. While
// disabled, AddNotification queues; on delivery each observer receives ONE NotificationBundle
// with every queued notification it matches, in order of adding. While enabled, AddNotification
// delivers at once, as a single notification.
//
// Identical notifications: a notification added while an identical one is queued (IsEqual, and
// neither orders before the other) is dropped, so the change is delivered once, at the place of
// the first adding. Revoke and Replace find queued notifications by the same identity.
class ObserverManagerWithNotificationBundling : public ObserverManager {
public:
    explicit ObserverManagerWithNotificationBundling(CKString name);
    ~ObserverManagerWithNotificationBundling() override;

    void DisableObserverNotification() noexcept;
    // An enable without a matching disable is ignored.
    void EnableObserverNotification();
    bool IsObserverNotificationEnabled() const noexcept { return m_disableCount == 0; }
    unsigned int GetObserverNotificationDisableCount() const noexcept { return m_disableCount; }

    // Queues a copy while disabled, delivers at once while enabled. A bundle counts as its contents.
    virtual void AddNotification(const INotification& notification);
    virtual void AddNotification(std::unique_ptr<INotification> notification);
    // Puts newNotification at the place of the queued notification identical to oldNotification.
    // When newNotification is already queued elsewhere, the old one is simply removed. Returns
    // false, changing nothing, when oldNotification is not queued (for example when delivery is
    // enabled and nothing waits). Throws ExceptionInvalidArgument when newNotification is a bundle.
    virtual bool ReplaceNotification(const INotification& oldNotification, const INotification& newNotification);
    // Removes the queued notification identical to this one; false when none is queued.
    virtual bool RevokeNotification(const INotification& notification);

    // Delivers what is queued, as bundles, when delivery is enabled; while disabled, nothing.
    void NotifyObservers();

    std::size_t GetQueuedNotificationCount() const noexcept { return m_queuedCount; }
    bool IsNotificationQueued(const INotification& notification) const;

    void Dump() const override;

protected:
    // Hands back each notification the manager delivered from its queue, so that a derived
    // manager may keep its storage for a later one; by default it goes.
    virtual void RecycleDeliveredNotification(std::unique_ptr<INotification> /*notification*/) noexcept {}

private:
    // A queued notification and its subject's hash (identical notifications have exactly equal
    // subjects, so they hash alike).
    struct QueueKey {
        const INotification* notification;
        std::size_t hash;
        static QueueKey Of(const INotification& notification) {
            return QueueKey{&notification, notification.GetObserverSubject().GetHash()};
        }
    };
    // Orders queued notifications by subject kind, then by LessThan; the index compares the
    // hashes in between, so that most comparisons stay within its own nodes.
    struct QueueOrder {
        bool operator()(const INotification* a, const INotification* b) const;
        bool operator()(const QueueKey& a, const QueueKey& b) const;
    };
    using Index = std::multimap<QueueKey, std::size_t, QueueOrder>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The position of the queued notification identical to this one, or npos.
    std::size_t FindQueued(const INotification& notification) const;
    void Enqueue(std::unique_ptr<INotification> notification);
    // Takes the notification at the position out of the queue (and the index).
    void Dequeue(std::size_t position);

    unsigned int m_disableCount = 0;
    // In order of adding; revoked entries are left empty so that positions stay put.
    std::vector<std::unique_ptr<INotification>> m_queue;
    std::size_t m_queuedCount = 0;  // the entries that are not empty
    // The queued notifications, for finding identical ones; only a long queue is indexed (a few
    // are searched faster than an index is kept).
    Index m_index;
    bool m_indexed = false;
};

}  // namespace pdcore
