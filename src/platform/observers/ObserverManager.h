#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/observers/INotification.h"
#include "pdcore/platform/observers/IObserverSubject.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/observers/ObserverRef.h"
#include "pdcore/platform/observers/ObserverRegistration.h"

namespace pdcore {

// Keeps which observers want which subjects and delivers notifications to them, synchronously
// on the calling thread. Takes no locks: one manager is used by one thread at a time.
//
// Matching: a registration receives a notification when its subject IsEqualWithWildcards the
// notification's subject. The delivered notification was first told which registered subject
// matched: a notification that can be told again (RematchRegisteredObserverSubject) is told so
// before each observer and serves them all, any other is copied for each observer and the copy
// told through ProcessMatchingRegisteredObserverSubject.
//
// Delivery order: observers in ascending observer id, equal ids in the order of their first
// registration. An observer (reference) registered for several matching subjects receives the
// notification once, matched with the earliest of those registrations that is still in place.
//
// Registrations are filed by the key their subject gives (IObserverSubject::GetRegistrationKey),
// subjects without one on a list of their own, so registering costs O(log N) and finding the
// recipients of a notification costs what can match, not what is registered.
//
// Re-entrancy: an observer may register, unregister or send during delivery. Who receives a
// notification is fixed when its delivery starts, except that an observer unregistered during the
// delivery is no longer called. When an observer throws, the others are still served and the
// first exception is rethrown afterwards.
class ObserverManager {
public:
    explicit ObserverManager(CKString name);
    virtual ~ObserverManager();
    ObserverManager(const ObserverManager&) = delete;
    ObserverManager& operator=(const ObserverManager&) = delete;

    const CKString& GetName() const noexcept { return m_name; }

    // Registers the observer for a copy of the subject. Registering the same observer reference
    // for an exactly equal subject again changes nothing and returns false.
    bool RegisterObserver(const ObserverRef& observer, const IObserverSubject& subject);
    // Removes the registration of the observer reference for an exactly equal subject; false when
    // there was none.
    bool UnregisterObserver(const ObserverRef& observer, const IObserverSubject& subject);
    // Registers as RegisterObserver does; the handle unregisters when it goes. An empty handle when
    // the registration existed already (it stays the business of whoever made it).
    [[nodiscard]] ObserverRegistration RegisterScopedObserver(const ObserverRef& observer,
                                                              const IObserverSubject& subject);
    // Removes every registration of the observer reference; returns how many there were.
    std::size_t UnregisterObserverFromAllSubjects(const ObserverRef& observer);

    bool HasObservers() const noexcept { return !m_registrations.IsEmpty(); }
    // Whether some registration would receive a notification about this subject.
    bool HasObservers(const IObserverSubject& subject) const;
    std::size_t GetRegistrationCount() const noexcept { return m_registrations.GetSize(); }

    // Delivers at once. A single notification goes to each matching observer as it is; a bundle
    // is split, and each observer receives one bundle of the contained notifications it matches,
    // in bundle order (nothing when it matches none).
    void SendNotification(const INotification& notification);

    virtual void Dump() const;

protected:
    // Delivers the notifications as bundles: one per observer, with the notifications that observer
    // matches in the given order.
    void SendAsBundles(const std::vector<const INotification*>& notifications);
    // The same for notifications the caller owns and keeps until the call returns: they are told
    // the matching registration themselves (see the class comment) and so change on the way. Null
    // entries are skipped.
    void DeliverAsBundles(std::span<const std::unique_ptr<INotification>> notifications);

private:
    struct Registration;
    // A matching registration and the position of the first match of its observer.
    // Registrations removed while a delivery runs are kept (m_retired) until the outermost one ends,
    // so a match may point to its registration.
    struct Match {
        Registration* registration;
        std::size_t firstOfObserver;
        // The registration's, at hand for sorting without a second visit to it.
        std::uint64_t sequence;
        unsigned int observerId;
        bool observerHasOthers;
    };
    using Matches = std::pmr::vector<Match>;
    // Finds a registration by observer and exact subject.
    // Ordered by observer, subject kind, the subject's hash and then LessThan: most comparisons
    // end on what the key holds, without reaching into the subjects.
    struct ExactKey {
        ObserverRef observer;
        const IObserverSubject* subject;  // null: before every subject of the observer
        std::size_t hash = 0;
        static ExactKey Of(const ObserverRef& observer, const IObserverSubject& subject) {
            return ExactKey{observer, &subject, subject.GetHash()};
        }
    };
    struct ExactLess {
        bool operator()(const ExactKey& a, const ExactKey& b) const;
    };
    // Registrations in order of registering. A vector, because finding recipients walks through
    // it; a removal leaves a hole, and the holes are squeezed out once they are half of it.
    class Bucket {
    public:
        struct Entry {
            std::uint64_t sequence;
            std::shared_ptr<Registration> registration;  // null: removed
            const IObserverSubject* subject;             // the registration's, at hand for the search
        };
        void Add(const std::shared_ptr<Registration>& registration);
        // Takes the registration out; null when it is not in the bucket.
        std::shared_ptr<Registration> Remove(std::uint64_t sequence);
        bool IsEmpty() const noexcept { return m_entries.size() == m_removed; }
        std::size_t GetSize() const noexcept { return m_entries.size() - m_removed; }
        // Holes included.
        const std::vector<Entry>& GetEntries() const noexcept { return m_entries; }
        // The newest registration, or null.
        const Registration* GetNewest() const noexcept;

    private:
        std::vector<Entry> m_entries;
        std::size_t m_removed = 0;
    };

    // Appends the registrations that match, grouped by observer in the order of delivery, each
    // observer's earliest first.
    void FindRecipients(const IObserverSubject& subject, Matches& recipients) const;
    // Orders recipients[before..] by observer id, keeping the order within each id, when they
    // carry a few ids; false (nothing changed) for more.
    static bool DistributeByObserverId(Matches& recipients, std::size_t before);
    // Appends the registrations that match, in order of registering.
    void FindMatches(const IObserverSubject& subject, bool firstOnly, Matches& matches) const;
    std::multimap<ExactKey, Registration*, ExactLess>::iterator FindExact(const ObserverRef& observer,
                                                                          const IObserverSubject& subject);
    void Remove(Registration& registration);
    void SendSingle(const INotification& notification);
    // DeliverAsBundles for one notification.
    void DeliverOneAsBundles(INotification& notification);
    // A bundle whose storage served earlier deliveries (deliveries nest, so there may be several).
    std::unique_ptr<NotificationBundle> TakeSpareBundle();
    void ReturnSpareBundle(std::unique_ptr<NotificationBundle> bundle) noexcept;

    CKString m_name;
    Bucket m_registrations;  // every registration
    std::map<IObserverSubject::IndexKey, Bucket> m_byKey;
    Bucket m_withoutKey;
    std::multimap<ExactKey, Registration*, ExactLess> m_exact;
    std::uint64_t m_nextSequence = 0;
    std::vector<std::unique_ptr<NotificationBundle>> m_spareBundles;
    // Deliveries under way (they nest), and the registrations removed meanwhile.
    class DeliveryScope;
    unsigned int m_deliveries = 0;
    std::vector<std::shared_ptr<Registration>> m_retired;
    // What scoped registrations hold to reach this manager; cleared when it goes.
    std::shared_ptr<ObserverManager*> m_self;
};

}  // namespace pdcore
