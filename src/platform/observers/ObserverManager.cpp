#include "pdcore/platform/observers/ObserverManager.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

struct ObserverManager::Registration {
    ObserverRef observer;
    std::unique_ptr<IObserverSubject> subject;
    std::uint64_t sequence;
    // Cleared on unregistration, so that deliveries already under way skip it.
    bool active = true;
};

// One observer reference and its registrations that matched, earliest first.
struct ObserverManager::Recipient {
    ObserverRef observer;
    std::vector<std::shared_ptr<Registration>> registrations;

    const Registration* FirstActive() const {
        for (const auto& registration : registrations) {
            if (registration->active) return registration.get();
        }
        return nullptr;
    }
};

namespace {

// Serves every recipient even when one throws; the first failure is rethrown at the end.
class FailureCollector {
public:
    template <typename Action>
    void Run(Action&& action) {
        try {
            action();
        } catch (...) {
            if (!m_first) m_first = std::current_exception();
        }
    }
    void RethrowFirst() const {
        if (m_first) std::rethrow_exception(m_first);
    }

private:
    std::exception_ptr m_first;
};

}  // namespace

ObserverManager::ObserverManager(CKString name) : m_name(std::move(name)) {}

ObserverManager::~ObserverManager() {
    // Deliveries that outlive the manager cannot exist, but keep snapshots honest anyway.
    for (auto& registration : m_registrations) registration->active = false;
}

bool ObserverManager::RegisterObserver(const ObserverRef& observer, const IObserverSubject& subject) {
    for (const auto& registration : m_registrations) {
        if (registration->observer == observer && registration->subject->IsEqual(subject)) return false;
    }
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->subject = subject.Clone();
    registration->sequence = m_nextSequence++;
    m_registrations.push_back(std::move(registration));
    return true;
}

bool ObserverManager::UnregisterObserver(const ObserverRef& observer, const IObserverSubject& subject) {
    const auto found = std::find_if(m_registrations.begin(), m_registrations.end(), [&](const auto& registration) {
        return registration->observer == observer && registration->subject->IsEqual(subject);
    });
    if (found == m_registrations.end()) return false;
    (*found)->active = false;
    m_registrations.erase(found);
    return true;
}

std::size_t ObserverManager::UnregisterObserverFromAllSubjects(const ObserverRef& observer) {
    const auto removed =
        std::stable_partition(m_registrations.begin(), m_registrations.end(),
                              [&](const auto& registration) { return !(registration->observer == observer); });
    const auto count = static_cast<std::size_t>(m_registrations.end() - removed);
    for (auto it = removed; it != m_registrations.end(); ++it) (*it)->active = false;
    m_registrations.erase(removed, m_registrations.end());
    return count;
}

bool ObserverManager::HasObservers(const IObserverSubject& subject) const {
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [&](const auto& registration) { return registration->subject->IsEqualWithWildcards(subject); });
}

std::vector<ObserverManager::Recipient> ObserverManager::FindRecipients(const IObserverSubject& subject) const {
    std::vector<Recipient> recipients;
    for (const auto& registration : m_registrations) {
        if (!registration->subject->IsEqualWithWildcards(subject)) continue;
        // Few observers match one subject, so a linear search beats a hash table here.
        auto existing = std::find_if(recipients.begin(), recipients.end(), [&](const Recipient& recipient) {
            return recipient.observer == registration->observer;
        });
        if (existing == recipients.end()) {
            recipients.push_back(Recipient{registration->observer, {registration}});
        } else {
            existing->registrations.push_back(registration);
        }
    }
    // Recipients were created in order of their first matching registration.
    std::stable_sort(recipients.begin(), recipients.end(), [](const Recipient& a, const Recipient& b) {
        return a.observer.GetObserverId() < b.observer.GetObserverId();
    });
    return recipients;
}

void ObserverManager::SendNotification(const INotification& notification) {
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        std::vector<const INotification*> contents;
        contents.reserve(bundle->GetCount());
        for (const INotification& contained : *bundle) contents.push_back(&contained);
        SendAsBundles(contents);
    } else {
        SendSingle(notification);
    }
}

void ObserverManager::SendSingle(const INotification& notification) {
    const std::vector<Recipient> recipients = FindRecipients(notification.GetObserverSubject());
    FailureCollector failures;
    for (const Recipient& recipient : recipients) {
        const Registration* registration = recipient.FirstActive();
        if (registration == nullptr) continue;  // unregistered while earlier observers were served
        failures.Run([&] {
            std::unique_ptr<INotification> copy = notification.Clone();
            copy->ProcessMatchingRegisteredObserverSubject(*registration->subject);
            recipient.observer.ProcessNotification(*copy);
        });
    }
    failures.RethrowFirst();
}

void ObserverManager::SendAsBundles(const std::vector<const INotification*>& notifications) {
    struct Pending {
        ObserverRef observer;
        std::uint64_t firstSequence;
        // Each notification with the registrations of this observer that matched it.
        std::vector<std::pair<const INotification*, std::vector<std::shared_ptr<Registration>>>> entries;
    };
    std::vector<Pending> pending;
    std::unordered_map<ObserverRef, std::size_t> pendingIndex;

    for (const INotification* notification : notifications) {
        for (Recipient& recipient : FindRecipients(notification->GetObserverSubject())) {
            const std::uint64_t sequence = recipient.registrations.front()->sequence;
            auto [position, inserted] = pendingIndex.try_emplace(recipient.observer, pending.size());
            if (inserted) pending.push_back(Pending{recipient.observer, sequence, {}});
            Pending& target = pending[position->second];
            target.firstSequence = std::min(target.firstSequence, sequence);
            target.entries.emplace_back(notification, std::move(recipient.registrations));
        }
    }
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        if (a.observer.GetObserverId() != b.observer.GetObserverId()) {
            return a.observer.GetObserverId() < b.observer.GetObserverId();
        }
        return a.firstSequence < b.firstSequence;
    });

    FailureCollector failures;
    for (const Pending& target : pending) {
        failures.Run([&] {
            // Built just before delivery, so that unregistrations by earlier observers count.
            NotificationBundle bundle;
            for (const auto& [notification, registrations] : target.entries) {
                const auto active = std::find_if(registrations.begin(), registrations.end(),
                                                 [](const auto& registration) { return registration->active; });
                if (active == registrations.end()) continue;
                std::unique_ptr<INotification> copy = notification->Clone();
                copy->ProcessMatchingRegisteredObserverSubject(*(*active)->subject);
                bundle.Add(std::move(copy));
            }
            if (!bundle.IsEmpty()) target.observer.ProcessNotification(bundle);
        });
    }
    failures.RethrowFirst();
}

void ObserverManager::Dump() const {
    PDCORE_LOG_DEBUG("ObserverManager \"%s\": %zu registrations", m_name.c_str(), m_registrations.size());
    for (const auto& registration : m_registrations) {
        PDCORE_LOG_DEBUG("  observer %p id %u", static_cast<const void*>(registration->observer.GetObserver()),
                         registration->observer.GetObserverId());
        registration->subject->ObserverDump();
    }
}

}  // namespace pdcore
