/*
 * Holds notifications back while delivery is disabled and hands them to the base manager as
 * bundles once it is enabled again. Disable and enable calls nest in a counter, and only the
 * enable that brings it to zero flushes. Queued notifications are owned clones in a vector whose
 * removed slots stay null, with m_queuedCount counting the live ones, and a notification equal to
 * one already queued is not queued again. From 16 queued notifications a multimap index replaces
 * the linear search until the next flush clears it.
 */
#include "pdcore/platform/observers/ObserverManagerWithNotificationBundling.h"

#include <algorithm>
#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

namespace {

// The 17th enqueue finds 16 queued and builds the index before adding itself.
constexpr std::size_t kIndexFrom = 16;  // queued notifications

}  // namespace

bool ObserverManagerWithNotificationBundling::QueueOrder::operator()(const INotification* a,
                                                                     const INotification* b) const {
    // LessThan is only an ordering within one kind of subject.
    const unsigned int kindA = a->GetObserverSubject().GetSubjectKind();
    const unsigned int kindB = b->GetObserverSubject().GetSubjectKind();
    if (kindA != kindB) return kindA < kindB;
    return a->LessThan(*b);
}

// The hash from QueueKey::Of is compared before LessThan, so most comparisons within one kind end
// without calling it.
bool ObserverManagerWithNotificationBundling::QueueOrder::operator()(const QueueKey& a, const QueueKey& b) const {
    const unsigned int kindA = a.notification->GetObserverSubject().GetSubjectKind();
    const unsigned int kindB = b.notification->GetObserverSubject().GetSubjectKind();
    if (kindA != kindB) return kindA < kindB;
    if (a.hash != b.hash) return a.hash < b.hash;
    return a.notification->LessThan(*b.notification);
}

ObserverManagerWithNotificationBundling::ObserverManagerWithNotificationBundling(CKString name)
    : ObserverManager(std::move(name)) {}

// Undelivered notifications are only logged and then freed with the queue.
ObserverManagerWithNotificationBundling::~ObserverManagerWithNotificationBundling() {
    if (m_queuedCount != 0) {
        PDCORE_LOG_DEBUG("ObserverManager \"%s\" destroyed with %zu undelivered notifications", GetName().c_str(),
                         m_queuedCount);
    }
}

void ObserverManagerWithNotificationBundling::DisableObserverNotification() noexcept {
    ++m_disableCount;
}

void ObserverManagerWithNotificationBundling::EnableObserverNotification() {
    // An unmatched enable does nothing, so the counter never wraps below zero.
    if (m_disableCount == 0) {
        PDCORE_LOG_WARNING("ObserverManager \"%s\": enable without a matching disable ignored", GetName().c_str());
        return;
    }
    // After two disables, the first enable leaves the queue alone and the second calls
    // NotifyObservers.
    if (--m_disableCount == 0) NotifyObservers();
}

void ObserverManagerWithNotificationBundling::AddNotification(const INotification& notification) {
    if (IsObserverNotificationEnabled()) {
        SendNotification(notification);
    } else if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        // A bundle is never queued as such: each contained notification is cloned and queued on
        // its own, skipping those already queued.
        for (const INotification& contained : *bundle) {
            if (FindQueued(contained) == npos) Enqueue(contained.Clone());
        }
    } else if (FindQueued(notification) == npos) {
        Enqueue(notification.Clone());
    }
}

void ObserverManagerWithNotificationBundling::AddNotification(std::unique_ptr<INotification> notification) {
    if (!notification) return;
    // Only a single notification queued while disabled is adopted without a copy; a duplicate is
    // dropped together with the pointer.
    if (IsObserverNotificationEnabled() || notification->IsBundle()) {
        AddNotification(static_cast<const INotification&>(*notification));
    } else if (FindQueued(*notification) == npos) {
        Enqueue(std::move(notification));
    }
}

bool ObserverManagerWithNotificationBundling::ReplaceNotification(const INotification& oldNotification,
                                                                  const INotification& newNotification) {
    // Queue entries are single notifications, so a bundle is rejected by throwing before the queue
    // is touched.
    if (newNotification.IsBundle()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "ObserverManagerWithNotificationBundling::ReplaceNotification",
                          "a queued notification can only be replaced by a single notification");
    }
    const std::size_t position = FindQueued(oldNotification);
    if (position == npos) return false;
    std::unique_ptr<INotification> replacement = newNotification.Clone();
    // If the replacement equals a notification queued elsewhere, only the old one goes; otherwise
    // the replacement takes the old slot and keeps its place in delivery order.
    Dequeue(position);
    if (FindQueued(*replacement) != npos) return true;
    if (m_indexed) m_index.emplace(QueueKey::Of(*replacement), position);
    m_queue[position] = std::move(replacement);
    ++m_queuedCount;
    return true;
}

bool ObserverManagerWithNotificationBundling::RevokeNotification(const INotification& notification) {
    const std::size_t position = FindQueued(notification);
    if (position == npos) return false;
    Dequeue(position);
    return true;
}

void ObserverManagerWithNotificationBundling::NotifyObservers() {
    if (!IsObserverNotificationEnabled() || m_queue.empty()) return;
    // Take the queue first: observers may add (and so deliver) further notifications.
    std::vector<std::unique_ptr<INotification>> queued = std::exchange(m_queue, {});
    // Revoked slots stay in the vector, so the queue can be non-empty with a count of zero; then
    // nothing is delivered.
    const std::size_t count = std::exchange(m_queuedCount, 0);
    m_index.clear();
    m_indexed = false;
    // The queue is ours: its notifications are delivered themselves, not copied.
    if (count != 0) DeliverAsBundles(queued);
    for (auto& notification : queued) {
        if (notification) RecycleDeliveredNotification(std::move(notification));
    }
    // The queue's storage serves the next flush, unless an observer queued meanwhile.
    queued.clear();
    // Capacity zero shows nothing was queued since the exchange; otherwise the observers' new
    // queue is kept and the old storage freed.
    if (m_queue.empty() && m_queue.capacity() == 0) m_queue.swap(queued);
}

bool ObserverManagerWithNotificationBundling::IsNotificationQueued(const INotification& notification) const {
    return FindQueued(notification) != npos;
}

std::size_t ObserverManagerWithNotificationBundling::FindQueued(const INotification& notification) const {
    if (m_indexed) {
        // Entries equivalent in kind, hash and LessThan may still differ, so each candidate is
        // checked with IsEqual.
        auto [first, last] = m_index.equal_range(QueueKey::Of(notification));
        for (; first != last; ++first) {
            if (first->first.notification->IsEqual(notification)) return first->second;
        }
        return npos;
    }
    // The same identity as the index's: equivalent in its order, and equal.
    const QueueOrder order;
    for (std::size_t position = 0; position < m_queue.size(); ++position) {
        const INotification* queued = m_queue[position].get();
        if (queued == nullptr || order(queued, &notification) || order(&notification, queued)) continue;
        if (queued->IsEqual(notification)) return position;
    }
    return npos;
}

void ObserverManagerWithNotificationBundling::Enqueue(std::unique_ptr<INotification> notification) {
    // The index is built once, over live slots at their current positions.
    if (!m_indexed && m_queuedCount >= kIndexFrom) {
        Index index;
        for (std::size_t position = 0; position < m_queue.size(); ++position) {
            if (m_queue[position]) index.emplace(QueueKey::Of(*m_queue[position]), position);
        }
        m_index = std::move(index);
        m_indexed = true;
    }
    const std::size_t position = m_queue.size();
    // Room first, so that the index never names a notification that is not queued.
    if (position == m_queue.capacity()) m_queue.reserve(std::max<std::size_t>(8, 2 * position));
    if (m_indexed) m_index.emplace(QueueKey::Of(*notification), position);
    m_queue.push_back(std::move(notification));
    ++m_queuedCount;
}

void ObserverManagerWithNotificationBundling::Dequeue(std::size_t position) {
    if (m_indexed) {
        // Several entries can share an equivalent key, so only the one at this position is erased.
        auto [first, last] = m_index.equal_range(QueueKey::Of(*m_queue[position]));
        for (; first != last; ++first) {
            if (first->second == position) {
                m_index.erase(first);
                break;
            }
        }
    }
    // Nulling instead of erasing keeps the positions stored for later entries valid.
    m_queue[position].reset();
    --m_queuedCount;
}

void ObserverManagerWithNotificationBundling::Dump() const {
    ObserverManager::Dump();
    PDCORE_LOG_DEBUG("  notification %s, %zu queued", IsObserverNotificationEnabled() ? "enabled" : "disabled",
                     m_queuedCount);
    for (const auto& notification : m_queue) {
        if (notification) notification->Dump();
    }
}

}  // namespace pdcore
