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
    bool hasKey = false;
    IObserverSubject::IndexKey key;
    // Cleared on unregistration, so that deliveries already under way skip it.
    bool active = true;
};

bool ObserverManager::ExactLess::operator()(const ExactKey& a, const ExactKey& b) const {
    if (a.observer != b.observer) return a.observer < b.observer;
    if (a.subject == nullptr || b.subject == nullptr) return a.subject == nullptr && b.subject != nullptr;
    if (a.subject->GetSubjectKind() != b.subject->GetSubjectKind()) {
        return a.subject->GetSubjectKind() < b.subject->GetSubjectKind();
    }
    return a.subject->LessThan(*b.subject);
}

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

constexpr std::size_t kLinearSearchLimit = 16;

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

ObserverManager::ObserverManager(CKString name)
    : m_name(std::move(name)), m_self(std::make_shared<ObserverManager*>(this)) {}

ObserverManager::~ObserverManager() {
    *m_self = nullptr;
    // Deliveries that outlive the manager cannot exist, but keep snapshots honest anyway.
    for (auto& [sequence, registration] : m_registrations) registration->active = false;
}

std::multimap<ObserverManager::ExactKey, ObserverManager::Registration*, ObserverManager::ExactLess>::iterator
ObserverManager::FindExact(const ObserverRef& observer, const IObserverSubject& subject) {
    auto [first, last] = m_exact.equal_range(ExactKey{observer, &subject});
    for (; first != last; ++first) {
        if (first->second->subject->IsEqual(subject)) return first;
    }
    return m_exact.end();
}

bool ObserverManager::RegisterObserver(const ObserverRef& observer, const IObserverSubject& subject) {
    const auto [first, last] = m_exact.equal_range(ExactKey{observer, &subject});
    for (auto it = first; it != last; ++it) {
        if (it->second->subject->IsEqual(subject)) return false;
    }
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->subject = subject.Clone();
    registration->sequence = m_nextSequence++;
    registration->hasKey = registration->subject->GetRegistrationKey(registration->key);
    m_exact.emplace_hint(last, ExactKey{observer, registration->subject.get()}, registration.get());
    // Sequences only grow: every registration goes to the end of its maps.
    BySequence& filed = registration->hasKey ? m_byKey[registration->key] : m_withoutKey;
    filed.emplace_hint(filed.end(), registration->sequence, registration);
    m_registrations.emplace_hint(m_registrations.end(), registration->sequence, std::move(registration));
    return true;
}

ObserverRegistration ObserverManager::RegisterScopedObserver(const ObserverRef& observer,
                                                             const IObserverSubject& subject) {
    if (!RegisterObserver(observer, subject)) return {};
    return ObserverRegistration(m_self, observer, subject.Clone());
}

void ObserverManager::Remove(Registration& registration) {
    registration.active = false;
    if (registration.hasKey) {
        const auto bucket = m_byKey.find(registration.key);
        if (bucket != m_byKey.end()) {
            bucket->second.erase(registration.sequence);
            if (bucket->second.empty()) m_byKey.erase(bucket);
        }
    } else {
        m_withoutKey.erase(registration.sequence);
    }
    const std::uint64_t sequence = registration.sequence;
    m_registrations.erase(sequence);  // last: it may hold the final reference
}

bool ObserverManager::UnregisterObserver(const ObserverRef& observer, const IObserverSubject& subject) {
    const auto found = FindExact(observer, subject);
    if (found == m_exact.end()) return false;
    Registration& registration = *found->second;
    m_exact.erase(found);
    Remove(registration);
    return true;
}

std::size_t ObserverManager::UnregisterObserverFromAllSubjects(const ObserverRef& observer) {
    std::vector<Registration*> removed;
    auto it = m_exact.lower_bound(ExactKey{observer, nullptr});
    while (it != m_exact.end() && it->first.observer == observer) {
        removed.push_back(it->second);
        it = m_exact.erase(it);
    }
    for (Registration* registration : removed) Remove(*registration);
    return removed.size();
}

std::vector<std::shared_ptr<ObserverManager::Registration>> ObserverManager::FindMatches(
    const IObserverSubject& subject, bool firstOnly) const {
    std::vector<std::shared_ptr<Registration>> matches;
    auto consider = [&](const BySequence& registrations) {
        for (const auto& [sequence, registration] : registrations) {
            if (!registration->subject->IsEqualWithWildcards(subject)) continue;
            matches.push_back(registration);
            if (firstOnly) return;
        }
    };
    IObserverSubject::IndexKey keys[IObserverSubject::kMaxLookupKeys];
    std::size_t keyCount = 0;
    if (!subject.GetLookupKeys(keys, keyCount)) {
        consider(m_registrations);
        return matches;
    }
    for (std::size_t i = 0; i < keyCount && (matches.empty() || !firstOnly); ++i) {
        const auto bucket = m_byKey.find(keys[i]);
        if (bucket != m_byKey.end()) consider(bucket->second);
    }
    if (matches.empty() || !firstOnly) consider(m_withoutKey);
    // Several buckets: back into the order of registering.
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    return matches;
}

bool ObserverManager::HasObservers(const IObserverSubject& subject) const {
    return !FindMatches(subject, true).empty();
}

std::vector<ObserverManager::Recipient> ObserverManager::FindRecipients(const IObserverSubject& subject) const {
    std::vector<Recipient> recipients;
    // Few observers match one subject as a rule: a short linear search, a hash table beyond.
    std::unordered_map<ObserverRef, std::size_t> byObserver;
    for (auto& registration : FindMatches(subject, false)) {
        std::size_t position = recipients.size();
        if (recipients.size() <= kLinearSearchLimit) {
            for (std::size_t i = 0; i < recipients.size(); ++i) {
                if (recipients[i].observer == registration->observer) position = i;
            }
        } else {
            if (byObserver.empty()) {
                for (std::size_t i = 0; i < recipients.size(); ++i) byObserver.emplace(recipients[i].observer, i);
            }
            position = byObserver.try_emplace(registration->observer, recipients.size()).first->second;
        }
        if (position == recipients.size()) {
            recipients.push_back(Recipient{registration->observer, {std::move(registration)}});
        } else {
            recipients[position].registrations.push_back(std::move(registration));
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
            // A short linear search while few observers are pending, a hash table beyond.
            std::size_t position = pending.size();
            if (pending.size() <= kLinearSearchLimit) {
                for (std::size_t i = 0; i < pending.size(); ++i) {
                    if (pending[i].observer == recipient.observer) position = i;
                }
            } else {
                if (pendingIndex.empty()) {
                    for (std::size_t i = 0; i < pending.size(); ++i) pendingIndex.emplace(pending[i].observer, i);
                }
                position = pendingIndex.try_emplace(recipient.observer, pending.size()).first->second;
            }
            if (position == pending.size()) pending.push_back(Pending{recipient.observer, sequence, {}});
            Pending& target = pending[position];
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
    for (const auto& [sequence, registration] : m_registrations) {
        PDCORE_LOG_DEBUG("  observer %p id %u", static_cast<const void*>(registration->observer.GetObserver()),
                         registration->observer.GetObserverId());
        registration->subject->ObserverDump();
    }
}

}  // namespace pdcore
