#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "pdcore/platform/observers/INotification.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/observers/ObserverRef.h"

namespace pdcore {

// Collects notifications for observers and hands them over later, one bundle per observer.
//
// While delivery is held (HoldDelivery nests; the ReleaseDelivery that balances the first hold
// delivers), staged notifications are collected per target observer in order of staging. While
// not held, a staged notification goes to its target at once, as it is. DeliverStagedNotifications
// hands over what was collected at any time. Targets are served in order of their first staging.
// Notifications still collected when the area is destroyed are dropped: targets may be gone by then.
class NotificationStagingArea {
public:
    NotificationStagingArea();
    ~NotificationStagingArea();
    NotificationStagingArea(const NotificationStagingArea&) = delete;
    NotificationStagingArea& operator=(const NotificationStagingArea&) = delete;

    void HoldDelivery() noexcept;
    // A release without a matching hold is ignored.
    void ReleaseDelivery();
    bool IsHoldingDelivery() const noexcept { return m_holdCount != 0; }

    // Collects a copy for the target (a bundle's contents, for a bundle), or delivers at once
    // when delivery is not held. An invalid target is ignored.
    void Stage(const ObserverRef& target, const INotification& notification);

    // Delivers everything collected: each target receives one NotificationBundle. Notifications
    // staged during the delivery wait for the next one. When a target throws, the others are still
    // served and the first exception is rethrown afterwards.
    void DeliverStagedNotifications();
    // Drops what was collected for the target, including what a delivery under way has not yet
    // handed to it; an observer calls this before it goes away.
    void DiscardStagedNotifications(const ObserverRef& target);
    void DiscardAllStagedNotifications();

    std::size_t GetStagedNotificationCount() const;
    std::size_t GetStagedNotificationCount(const ObserverRef& target) const;

private:
    struct Staged {
        ObserverRef target;
        NotificationBundle bundle;
    };

    unsigned int m_holdCount = 0;
    std::vector<Staged> m_staged;  // in order of first staging
    // The rounds being delivered (deliveries can nest), so that discarding reaches them.
    std::vector<std::vector<Staged>*> m_rounds;
};

}  // namespace pdcore
