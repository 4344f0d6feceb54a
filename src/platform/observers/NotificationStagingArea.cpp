/*
 * Holds notifications per target observer while delivery is held, as a list of target and bundle
 * pairs in order of first staging. Each bundle is handed over when the outermost hold is released
 * or when DeliverStagedNotifications is called. A delivery swaps the whole list out into a local
 * round, so entries staged meanwhile are not part of it. It also lists that round in m_rounds, so
 * that discards reach bundles not yet handed over.
 */
#include "pdcore/platform/observers/NotificationStagingArea.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

NotificationStagingArea::NotificationStagingArea() = default;

// Only logs: the staged bundles are destroyed with the area, not delivered.
NotificationStagingArea::~NotificationStagingArea() {
    if (!m_staged.empty()) {
        PDCORE_LOG_DEBUG("NotificationStagingArea destroyed with notifications for %zu observers", m_staged.size());
    }
}

void NotificationStagingArea::HoldDelivery() noexcept {
    ++m_holdCount;
}

void NotificationStagingArea::ReleaseDelivery() {
    if (m_holdCount == 0) {
        PDCORE_LOG_WARNING("NotificationStagingArea: release without a matching hold ignored");
        return;
    }
    // Only the release that brings the count to zero delivers; after two holds, the first release
    // delivers nothing.
    if (--m_holdCount == 0) DeliverStagedNotifications();
}

void NotificationStagingArea::Stage(const ObserverRef& target, const INotification& notification) {
    if (!target.IsValid()) return;
    if (!IsHoldingDelivery()) {
        target.ProcessNotification(notification);
        return;
    }
    // Linear search by target: there is one entry per target, appended when it is first staged
    // for.
    auto existing =
        std::find_if(m_staged.begin(), m_staged.end(), [&](const Staged& staged) { return staged.target == target; });
    if (existing == m_staged.end()) {
        m_staged.push_back(Staged{target, {}});
        existing = std::prev(m_staged.end());
    }
    existing->bundle.Add(notification);
}

void NotificationStagingArea::DeliverStagedNotifications() {
    std::vector<Staged> round = std::exchange(m_staged, {});
    // Deliveries can nest through observers. Each one pushes its own round, and RoundScope pops it
    // on every exit, including the rethrow below.
    m_rounds.push_back(&round);
    struct RoundScope {
        std::vector<std::vector<Staged>*>& rounds;
        ~RoundScope() { rounds.pop_back(); }
    } scope{m_rounds};

    std::exception_ptr firstFailure;
    for (Staged& staged : round) {
        if (staged.bundle.IsEmpty()) continue;  // discarded during this round
        // Moved out first, so that a discard from inside the observer cannot free it mid-call.
        NotificationBundle bundle = std::move(staged.bundle);
        // The slot is reset to an empty bundle, so a discard that reaches this round sees nothing
        // left to drop for this target.
        staged.bundle = NotificationBundle();
        try {
            staged.target.ProcessNotification(bundle);
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

void NotificationStagingArea::DiscardStagedNotifications(const ObserverRef& target) {
    // Drops the target's entry that is still being collected, then empties its bundles in every
    // round under way.
    std::erase_if(m_staged, [&](const Staged& staged) { return staged.target == target; });
    for (std::vector<Staged>* round : m_rounds) {
        for (Staged& staged : *round) {
            if (staged.target == target) staged.bundle = NotificationBundle();
        }
    }
}

void NotificationStagingArea::DiscardAllStagedNotifications() {
    m_staged.clear();
    for (std::vector<Staged>* round : m_rounds) {
        for (Staged& staged : *round) staged.bundle = NotificationBundle();
    }
}

std::size_t NotificationStagingArea::GetStagedNotificationCount() const {
    std::size_t count = 0;
    // Counts only what is still being collected, not bundles of a round being delivered.
    for (const Staged& staged : m_staged) count += staged.bundle.GetCount();
    return count;
}

std::size_t NotificationStagingArea::GetStagedNotificationCount(const ObserverRef& target) const {
    const auto found =
        std::find_if(m_staged.begin(), m_staged.end(), [&](const Staged& staged) { return staged.target == target; });
    return found == m_staged.end() ? 0 : found->bundle.GetCount();
}

}  // namespace pdcore
