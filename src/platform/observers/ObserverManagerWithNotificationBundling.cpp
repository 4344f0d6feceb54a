#include "pdcore/platform/observers/ObserverManagerWithNotificationBundling.h"

#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

bool ObserverManagerWithNotificationBundling::QueueOrder::operator()(const INotification* a,
                                                                     const INotification* b) const {
    // LessThan is only an ordering within one kind of subject.
    const unsigned int kindA = a->GetObserverSubject().GetSubjectKind();
    const unsigned int kindB = b->GetObserverSubject().GetSubjectKind();
    if (kindA != kindB) return kindA < kindB;
    return a->LessThan(*b);
}

ObserverManagerWithNotificationBundling::ObserverManagerWithNotificationBundling(CKString name)
    : ObserverManager(std::move(name)) {}

ObserverManagerWithNotificationBundling::~ObserverManagerWithNotificationBundling() {
    if (!m_index.empty()) {
        PDCORE_LOG_DEBUG("ObserverManager \"%s\" destroyed with %zu undelivered notifications", GetName().c_str(),
                         m_index.size());
    }
}

void ObserverManagerWithNotificationBundling::DisableObserverNotification() noexcept {
    ++m_disableCount;
}

void ObserverManagerWithNotificationBundling::EnableObserverNotification() {
    if (m_disableCount == 0) {
        PDCORE_LOG_WARNING("ObserverManager \"%s\": enable without a matching disable ignored", GetName().c_str());
        return;
    }
    if (--m_disableCount == 0) NotifyObservers();
}

void ObserverManagerWithNotificationBundling::AddNotification(const INotification& notification) {
    if (IsObserverNotificationEnabled()) {
        SendNotification(notification);
    } else if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& contained : *bundle) {
            if (FindQueued(contained) == m_index.end()) Enqueue(contained.Clone());
        }
    } else if (FindQueued(notification) == m_index.end()) {
        Enqueue(notification.Clone());
    }
}

void ObserverManagerWithNotificationBundling::AddNotification(std::unique_ptr<INotification> notification) {
    if (!notification) return;
    if (IsObserverNotificationEnabled() || notification->IsBundle()) {
        AddNotification(static_cast<const INotification&>(*notification));
    } else if (FindQueued(*notification) == m_index.end()) {
        Enqueue(std::move(notification));
    }
}

bool ObserverManagerWithNotificationBundling::ReplaceNotification(const INotification& oldNotification,
                                                                  const INotification& newNotification) {
    if (newNotification.IsBundle()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "ObserverManagerWithNotificationBundling::ReplaceNotification",
                          "a queued notification can only be replaced by a single notification");
    }
    const auto old = FindQueued(oldNotification);
    if (old == m_index.end()) return false;
    const std::size_t position = old->second;
    m_index.erase(old);
    if (FindQueued(newNotification) != m_index.end()) {
        m_queue[position].reset();
        return true;
    }
    m_queue[position] = newNotification.Clone();
    m_index.emplace(m_queue[position].get(), position);
    return true;
}

bool ObserverManagerWithNotificationBundling::RevokeNotification(const INotification& notification) {
    const auto found = FindQueued(notification);
    if (found == m_index.end()) return false;
    const std::size_t position = found->second;
    m_index.erase(found);
    m_queue[position].reset();
    return true;
}

void ObserverManagerWithNotificationBundling::NotifyObservers() {
    if (!IsObserverNotificationEnabled() || m_queue.empty()) return;
    // Take the queue first: observers may add (and so deliver) further notifications.
    std::vector<std::unique_ptr<INotification>> queued = std::exchange(m_queue, {});
    m_index.clear();
    std::vector<const INotification*> notifications;
    notifications.reserve(queued.size());
    for (const auto& notification : queued) {
        if (notification) notifications.push_back(notification.get());
    }
    if (!notifications.empty()) SendAsBundles(notifications);
    // The queue's storage serves the next flush, unless an observer queued meanwhile.
    queued.clear();
    if (m_queue.empty() && m_queue.capacity() == 0) m_queue.swap(queued);
}

bool ObserverManagerWithNotificationBundling::IsNotificationQueued(const INotification& notification) const {
    return FindQueued(notification) != m_index.end();
}

ObserverManagerWithNotificationBundling::Index::iterator ObserverManagerWithNotificationBundling::FindQueued(
    const INotification& notification) {
    auto [first, last] = m_index.equal_range(&notification);
    for (; first != last; ++first) {
        if (first->first->IsEqual(notification)) return first;
    }
    return m_index.end();
}

ObserverManagerWithNotificationBundling::Index::const_iterator ObserverManagerWithNotificationBundling::FindQueued(
    const INotification& notification) const {
    auto [first, last] = m_index.equal_range(&notification);
    for (; first != last; ++first) {
        if (first->first->IsEqual(notification)) return first;
    }
    return m_index.end();
}

void ObserverManagerWithNotificationBundling::Enqueue(std::unique_ptr<INotification> notification) {
    const std::size_t position = m_queue.size();
    m_index.emplace(notification.get(), position);
    m_queue.push_back(std::move(notification));
}

void ObserverManagerWithNotificationBundling::Dump() const {
    ObserverManager::Dump();
    PDCORE_LOG_DEBUG("  notification %s, %zu queued", IsObserverNotificationEnabled() ? "enabled" : "disabled",
                     m_index.size());
    for (const auto& notification : m_queue) {
        if (notification) notification->Dump();
    }
}

}  // namespace pdcore
