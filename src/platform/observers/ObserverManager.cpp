/*
 * Keeps observer registrations and delivers notifications to the observers whose registered
 * subjects match them. Each registration is reachable from several indexes. An exact index sorted
 * by observer and then subject serves duplicate checks and unregistration. A bucket per
 * registration key, or the keyless bucket, serves lookup, and an all-registrations bucket keeps
 * sequence order. A delivery finds matches in registering order, groups them per observer and
 * orders observers by ascending id. It then hands each observer one notification, or one bundle,
 * for its earliest registration still in place.
 */
#include "pdcore/platform/observers/ObserverManager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <memory_resource>
#include <unordered_map>
#include <utility>

#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

// Shared by every bucket that holds it; match lists hold raw pointers to it, kept valid during
// deliveries because Remove retires the last reference.
struct ObserverManager::Registration {
    ObserverRef observer;
    // Shared with the registration before it in its bucket when the subjects are equal (many
    // observers of one feature, say), so that finding recipients compares it once.
    std::shared_ptr<const IObserverSubject> subject;
    // Taken from m_nextSequence, so it grows with each registration; buckets stay sorted by it,
    // which Bucket::Remove's binary search and FindMatches' merging rely on.
    std::uint64_t sequence;
    // Set from GetRegistrationKey; it decides whether the registration is filed in m_byKey under
    // key or in m_withoutKey.
    bool hasKey = false;
    IObserverSubject::IndexKey key;
    // Cleared on unregistration, so that deliveries already under way skip it.
    bool active = true;
    // Set once the observer (reference) has a second registration; until then finding its other
    // matches in a delivery is not needed.
    bool observerHasOthers = false;
};

// Orders by observer first, so all registrations of one observer lie next to each other; then
// subject kind, the key's hash and LessThan break ties.
bool ObserverManager::ExactLess::operator()(const ExactKey& a, const ExactKey& b) const {
    if (a.observer != b.observer) return a.observer < b.observer;
    // A null subject sorts before every subject of the same observer, which lets
    // ExactKey{observer, nullptr} serve as the lower bound of that observer's run.
    if (a.subject == nullptr || b.subject == nullptr) return a.subject == nullptr && b.subject != nullptr;
    if (a.subject->GetSubjectKind() != b.subject->GetSubjectKind()) {
        return a.subject->GetSubjectKind() < b.subject->GetSubjectKind();
    }
    if (a.hash != b.hash) return a.hash < b.hash;
    return a.subject->LessThan(*b.subject);
}

namespace {

// The size up to which plain searches, or a sort of a few elements, are used instead of hashing,
// merging or distributing by id.
constexpr std::size_t kLinearSearchLimit = 16;

// Scratch memory of one delivery: a buffer on the stack, the heap only beyond it. Deliveries
// nest (observers send from inside one), so each has its own.
class Scratch {
public:
    // m_buffer is declared before m_resource, so it exists when the resource is built over it. The
    // monotonic resource frees nothing until the Scratch is destroyed. Once the 2048 bytes are
    // used up, it draws from its upstream, the default resource.
    Scratch() : m_resource(m_buffer.data(), m_buffer.size()) {}
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::pmr::memory_resource* Resource() noexcept { return &m_resource; }

private:
    alignas(std::max_align_t) std::array<std::byte, 2048> m_buffer;
    std::pmr::monotonic_buffer_resource m_resource;
};

// Serves every recipient even when one throws; the first failure is rethrown at the end.
class FailureCollector {
public:
    template <typename Action>
    void Run(Action&& action) {
        // Only the first exception is kept and later ones are swallowed, so one throwing observer
        // does not stop the others.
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

// Numbers observers in order of first meeting them: a short linear search while there are few,
// a hash table beyond.
class ObserverSlots {
public:
    explicit ObserverSlots(std::pmr::memory_resource* resource) : m_observers(resource), m_index(resource) {}
    std::size_t Find(const ObserverRef& observer) {
        // Up to 16 observers are searched linearly, and the 17th is appended by that path; the
        // next call builds the hash index over all of them at once.
        if (m_observers.size() <= kLinearSearchLimit) {
            for (std::size_t i = 0; i < m_observers.size(); ++i) {
                if (m_observers[i] == observer) return i;
            }
        } else {
            if (m_index.empty()) {
                for (std::size_t i = 0; i < m_observers.size(); ++i) m_index.emplace(m_observers[i], i);
            }
            // The would-be slot, equal to the current size, is recorded only for a new observer;
            // the push_back below fills that slot.
            const auto [found, added] = m_index.try_emplace(observer, m_observers.size());
            if (!added) return found->second;
        }
        m_observers.push_back(observer);
        return m_observers.size() - 1;
    }
    const ObserverRef& operator[](std::size_t slot) const { return m_observers[slot]; }

private:
    std::pmr::vector<ObserverRef> m_observers;
    std::pmr::unordered_map<ObserverRef, std::size_t> m_index;
};

}  // namespace

void ObserverManager::Bucket::Add(const std::shared_ptr<Registration>& registration) {
    // Callers add in increasing sequence, so appending keeps m_entries sorted by sequence; the raw
    // subject pointer lets FindMatches spot runs that share one subject.
    m_entries.push_back(Entry{registration->sequence, registration, registration->subject.get()});
}

std::shared_ptr<ObserverManager::Registration> ObserverManager::Bucket::Remove(std::uint64_t sequence) {
    const auto found =
        std::lower_bound(m_entries.begin(), m_entries.end(), sequence,
                         [](const Entry& entry, std::uint64_t wanted) { return entry.sequence < wanted; });
    // A sequence that is absent, or already removed, yields null.
    if (found == m_entries.end() || found->sequence != sequence || !found->registration) return nullptr;
    // The entry stays behind as an empty slot that every scan skips.
    std::shared_ptr<Registration> removed = std::move(found->registration);
    ++m_removed;
    // When every entry is removed, the vector is cleared; otherwise, once more than half are
    // removed, the empty slots are erased in order. With 10 entries, the sixth removal gives 12 >
    // 10 and leaves 4.
    if (m_removed == m_entries.size()) {
        m_entries.clear();
        m_removed = 0;
    } else if (2 * m_removed > m_entries.size()) {
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.registration; });
        m_removed = 0;
    }
    return removed;
}

class ObserverManager::DeliveryScope {
public:
    // Counts nested deliveries; retired registrations are released only when the outermost one
    // ends, since any Match of a delivery under way may still point at them.
    explicit DeliveryScope(ObserverManager& manager) noexcept : m_manager(manager) { ++m_manager.m_deliveries; }
    ~DeliveryScope() {
        if (--m_manager.m_deliveries == 0) m_manager.m_retired.clear();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    ObserverManager& m_manager;
};

// The last entry not removed, that is the most recent registration in this bucket.
const ObserverManager::Registration* ObserverManager::Bucket::GetNewest() const noexcept {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->registration) return it->registration.get();
    }
    return nullptr;
}

// m_self holds this manager's address; ObserverRegistration objects receive it, and the destructor
// nulls it, so holders can tell the manager is gone.
ObserverManager::ObserverManager(CKString name)
    : m_name(std::move(name)), m_self(std::make_shared<ObserverManager*>(this)) {}

ObserverManager::~ObserverManager() {
    *m_self = nullptr;
    // Deliveries that outlive the manager cannot exist, but keep snapshots honest anyway.
    for (const auto& entry : m_registrations.GetEntries()) {
        if (entry.registration) entry.registration->active = false;
    }
}

std::multimap<ObserverManager::ExactKey, ObserverManager::Registration*, ObserverManager::ExactLess>::iterator
ObserverManager::FindExact(const ObserverRef& observer, const IObserverSubject& subject) {
    // Keys that are equivalent under ExactLess are told apart with IsEqual; the first exactly
    // equal one is returned, or end() when none is.
    auto [first, last] = m_exact.equal_range(ExactKey::Of(observer, subject));
    for (; first != last; ++first) {
        if (first->second->subject->IsEqual(subject)) return first;
    }
    return m_exact.end();
}

bool ObserverManager::RegisterObserver(const ObserverRef& observer, const IObserverSubject& subject) {
    // An observer already registered for an exactly equal subject is left as it is, and false is
    // returned.
    const ExactKey key = ExactKey::Of(observer, subject);
    const auto [first, last] = m_exact.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second->subject->IsEqual(subject)) return false;
    }
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->sequence = m_nextSequence++;
    registration->hasKey = subject.GetRegistrationKey(registration->key);
    // operator[] creates the key's bucket on first use.
    Bucket& filed = registration->hasKey ? m_byKey[registration->key] : m_withoutKey;
    const Registration* newest = filed.GetNewest();
    // Only the bucket's newest registration is compared, so sharing covers registrations of equal
    // subjects that follow one another in the bucket.
    if (newest != nullptr && newest->subject->IsEqual(subject)) {
        registration->subject = newest->subject;
    } else {
        registration->subject = subject.Clone();
    }
    const auto added =
        m_exact.emplace_hint(last, ExactKey{observer, registration->subject.get(), key.hash}, registration.get());
    // The observer's registrations lie next to each other in the exact index.
    for (const auto neighbour : {std::prev(added, added == m_exact.begin() ? 0 : 1), std::next(added)}) {
        if (neighbour == added || neighbour == m_exact.end() || !(neighbour->first.observer == observer)) continue;
        neighbour->second->observerHasOthers = true;
        registration->observerHasOthers = true;
    }
    // Sequences only grow: every registration goes to the end of its buckets.
    filed.Add(registration);
    // m_registrations lists every registration in sequence order; it is searched when a subject
    // gives no lookup keys, and is walked by Dump and the destructor.
    m_registrations.Add(registration);
    return true;
}

ObserverRegistration ObserverManager::RegisterScopedObserver(const ObserverRef& observer,
                                                             const IObserverSubject& subject) {
    // A duplicate gives a default ObserverRegistration; otherwise it carries m_self, the observer
    // and its own clone of the subject.
    if (!RegisterObserver(observer, subject)) return {};
    return ObserverRegistration(m_self, observer, subject.Clone());
}

void ObserverManager::Remove(Registration& registration) {
    // Cleared first, so that FirstActive skips this registration in deliveries already under way.
    registration.active = false;
    if (registration.hasKey) {
        const auto bucket = m_byKey.find(registration.key);
        if (bucket != m_byKey.end()) {
            bucket->second.Remove(registration.sequence);
            // A bucket that becomes empty is erased, so m_byKey holds only keys that still have
            // registrations.
            if (bucket->second.IsEmpty()) m_byKey.erase(bucket);
        }
    } else {
        m_withoutKey.Remove(registration.sequence);
    }
    const std::uint64_t sequence = registration.sequence;
    std::shared_ptr<Registration> last = m_registrations.Remove(sequence);  // the final reference, as a rule
    // During a delivery the registration moves to m_retired, because match lists point at it;
    // outside one, last frees it here when it is the final reference.
    if (m_deliveries != 0 && last) m_retired.push_back(std::move(last));
}

bool ObserverManager::UnregisterObserver(const ObserverRef& observer, const IObserverSubject& subject) {
    const auto found = FindExact(observer, subject);
    if (found == m_exact.end()) return false;
    Registration& registration = *found->second;
    // Remove does not touch m_exact, so the exact entry is erased here; the buckets' shared
    // pointers keep the registration alive meanwhile.
    m_exact.erase(found);
    Remove(registration);
    return true;
}

std::size_t ObserverManager::UnregisterObserverFromAllSubjects(const ObserverRef& observer) {
    std::vector<Registration*> removed;
    // Starts at the observer's first registration and walks its contiguous run in the exact index.
    auto it = m_exact.lower_bound(ExactKey{observer, nullptr});
    while (it != m_exact.end() && it->first.observer == observer) {
        removed.push_back(it->second);
        it = m_exact.erase(it);
    }
    // Pointers are collected while erasing and removed afterwards; the count is 0 for an unknown
    // observer.
    for (Registration* registration : removed) Remove(*registration);
    return removed.size();
}

// Appends after the existing contents of matches, in increasing sequence order; with firstOnly it
// stops after one match.
void ObserverManager::FindMatches(const IObserverSubject& subject, bool firstOnly, Matches& matches) const {
    const std::size_t before = matches.size();
    auto consider = [&](const Bucket& bucket) {
        // Equal registrations share their subject: one comparison serves a run of them.
        const IObserverSubject* compared = nullptr;
        bool matched = false;
        for (const Bucket::Entry& entry : bucket.GetEntries()) {
            if (!entry.registration) continue;
            // Consecutive entries sharing one subject pointer reuse the last IsEqualWithWildcards
            // result.
            if (entry.subject != compared) {
                compared = entry.subject;
                matched = compared->IsEqualWithWildcards(subject);
            }
            if (!matched) continue;
            const Registration& registration = *entry.registration;
            matches.push_back(Match{entry.registration.get(), 0, entry.sequence, registration.observer.GetObserverId(),
                                    registration.observerHasOthers});
            if (firstOnly) return;
        }
    };
    IObserverSubject::IndexKey keys[IObserverSubject::kMaxLookupKeys];
    std::size_t keyCount = 0;
    // Without lookup keys, every registration is compared; m_registrations is already in sequence
    // order, so no merge follows.
    if (!subject.GetLookupKeys(keys, keyCount)) {
        consider(m_registrations);
        return;
    }
    // Each source yields a run in order of registering; several runs are merged back into it.
    std::array<std::size_t, IObserverSubject::kMaxLookupKeys + 1> runs{};
    std::size_t runCount = 0;
    const auto take = [&](const Bucket& bucket) {
        const std::size_t found = matches.size();
        consider(bucket);
        // Records where each nonempty run begins; runs[0] equals before, since earlier sources
        // that found nothing left the size unchanged.
        if (matches.size() != found) runs[runCount++] = found;
    };
    // With firstOnly, neither the remaining keys nor the keyless bucket are consulted once
    // something matched.
    for (std::size_t i = 0; i < keyCount && (matches.size() == before || !firstOnly); ++i) {
        const auto bucket = m_byKey.find(keys[i]);
        if (bucket != m_byKey.end()) take(bucket->second);
    }
    if (!m_withoutKey.IsEmpty() && (matches.size() == before || !firstOnly)) take(m_withoutKey);
    const auto bySequence = [](const Match& a, const Match& b) { return a.sequence < b.sequence; };
    const auto at = [&](std::size_t index) { return matches.begin() + static_cast<std::ptrdiff_t>(index); };
    // Zero or one run is already in sequence order.
    if (runCount < 2) return;
    if (matches.size() - before <= kLinearSearchLimit) {
        std::sort(at(before), matches.end(), bySequence);  // no buffer for a few
        return;
    }
    // Runs are merged one at a time onto the sorted prefix: with runs at 0, 5 and 9 and 12
    // matches, the first merge sorts [0, 9) and the second [0, 12).
    for (std::size_t run = 1; run < runCount; ++run) {
        const std::size_t end = run + 1 < runCount ? runs[run + 1] : matches.size();
        std::inplace_merge(at(before), at(runs[run]), at(end), bySequence);
    }
}

bool ObserverManager::HasObservers(const IObserverSubject& subject) const {
    Scratch scratch;
    Matches matches(scratch.Resource());
    FindMatches(subject, true, matches);
    return !matches.empty();
}

// Appends the matches after the existing recipients and sets each one's firstOfObserver to the
// index, relative to before, of that observer's first match. It then orders them by ascending
// observer id, equal ids by first match, with each observer's matches together in sequence order.
void ObserverManager::FindRecipients(const IObserverSubject& subject, Matches& recipients) const {
    const std::size_t before = recipients.size();
    FindMatches(subject, false, recipients);
    const std::size_t count = recipients.size() - before;
    if (count <= kLinearSearchLimit) {
        // Few observers match one subject as a rule: a short search for each one's first match.
        for (std::size_t i = before; i < recipients.size(); ++i) {
            recipients[i].firstOfObserver = i - before;
            for (std::size_t earlier = before; earlier < i; ++earlier) {
                if (recipients[earlier].registration->observer == recipients[i].registration->observer) {
                    recipients[i].firstOfObserver = recipients[earlier].firstOfObserver;
                    break;
                }
            }
        }
    } else if (std::none_of(recipients.begin() + static_cast<std::ptrdiff_t>(before), recipients.end(),
                            [](const Match& match) { return match.observerHasOthers; })) {
        // Observers with one registration each: every match is its observer's first.
        for (std::size_t i = before; i < recipients.size(); ++i) recipients[i].firstOfObserver = i - before;
        // Returns when at most 8 distinct ids occur; with more, control falls through to the
        // general sort.
        if (DistributeByObserverId(recipients, before)) return;
    } else {
        // General case: observers are numbered by first meeting, and firsts holds, per slot, the
        // relative index of that observer's first match.
        ObserverSlots observers(recipients.get_allocator().resource());
        std::pmr::vector<std::size_t> firsts(recipients.get_allocator());  // per observer slot
        for (std::size_t i = before; i < recipients.size(); ++i) {
            const std::size_t slot = observers.Find(recipients[i].registration->observer);
            // A new observer's slot equals firsts.size(), so its first match is recorded here.
            if (slot == firsts.size()) firsts.push_back(i - before);
            recipients[i].firstOfObserver = firsts[slot];
        }
        // One match per observer (the rule): matches in order of registering are in order within
        // each id, so distributing them by id, ascending, is all the sorting there is to do.
        if (firsts.size() == count && DistributeByObserverId(recipients, before)) return;
    }
    // Reached when no shortcut applied; fewer than two matches need no order.
    if (count < 2) return;
    // Observers in ascending id, equal ids in order of their first match; the registrations of
    // one observer together, earliest first.
    const auto first = recipients.begin() + static_cast<std::ptrdiff_t>(before);
    const auto order = [](const Match& a, const Match& b) {
        if (a.observerId != b.observerId) return a.observerId < b.observerId;
        if (a.firstOfObserver != b.firstOfObserver) return a.firstOfObserver < b.firstOfObserver;
        return a.sequence < b.sequence;
    };
    if (!std::is_sorted(first, recipients.end(), order)) std::sort(first, recipients.end(), order);
}

// Reorders [before, end) by ascending id, keeping the existing order within each id. It returns
// false, with recipients untouched, when more than 8 distinct ids occur. Ids 5, 2, 5, 3 give the
// id list 2, 3, 5 and the order 2, 3, 5, 5.
bool ObserverManager::DistributeByObserverId(Matches& recipients, std::size_t before) {
    constexpr std::size_t kFewIds = 8;        // observer ids are priorities: a handful in one delivery
    std::array<unsigned int, kFewIds> ids{};  // ascending
    std::size_t idCount = 0;
    for (std::size_t i = before; i < recipients.size(); ++i) {
        const unsigned int id = recipients[i].observerId;
        std::size_t at = 0;
        while (at < idCount && ids[at] < id) ++at;
        if (at < idCount && ids[at] == id) continue;
        if (idCount == kFewIds) return false;
        for (std::size_t moved = idCount; moved > at; --moved) ids[moved] = ids[moved - 1];
        ids[at] = id;
        ++idCount;
    }
    // A single id means the range is already in the wanted order.
    if (idCount == 1) return true;
    Matches ordered(recipients.get_allocator());
    ordered.reserve(recipients.size() - before);
    for (std::size_t k = 0; k < idCount; ++k) {
        // One pass over the range per id, so at most 8 passes.
        for (std::size_t i = before; i < recipients.size(); ++i) {
            if (recipients[i].observerId == ids[k]) ordered.push_back(std::move(recipients[i]));
        }
    }
    std::move(ordered.begin(), ordered.end(), recipients.begin() + static_cast<std::ptrdiff_t>(before));
    return true;
}

namespace {

// The end of the run of matches that belong to the observer of recipients[begin].
template <typename Matches>
std::size_t EndOfObserver(const Matches& recipients, std::size_t begin) {
    // Relies on FindRecipients having grouped each observer's matches together, all with the same
    // firstOfObserver.
    std::size_t end = begin + 1;
    while (end < recipients.size() && recipients[end].firstOfObserver == recipients[begin].firstOfObserver) ++end;
    return end;
}

// The earliest of the registrations in [begin, end) that is still in place, or null.
template <typename Matches>
auto FirstActive(const Matches& recipients, std::size_t begin, std::size_t end) {
    // An observer's matches are in sequence order, so this is its earliest registration not
    // removed since the matches were found.
    for (std::size_t i = begin; i < end; ++i) {
        if (recipients[i].registration->active) return recipients[i].registration;
    }
    // A null of the registration pointer type, so both returns share one type.
    return static_cast<decltype(recipients[begin].registration)>(nullptr);
}

}  // namespace

void ObserverManager::SendNotification(const INotification& notification) {
    // A bundle is split into its contents, which are delivered as bundles again; a single
    // notification is delivered on its own.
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
    // Declared before the scratch and the match list, so it is destroyed after them and retired
    // registrations outlive every pointer to them.
    const DeliveryScope delivery(*this);
    Scratch scratch;
    Matches recipients(scratch.Resource());
    recipients.reserve(8);
    FindRecipients(notification.GetObserverSubject(), recipients);
    FailureCollector failures;
    // One copy serves every recipient when it can be told again which registration matched.
    std::unique_ptr<INotification> copy;
    // Each observer is served once, through its earliest active registration, even when several of
    // its registrations matched.
    for (std::size_t begin = 0, end = 0; begin < recipients.size(); begin = end) {
        end = EndOfObserver(recipients, begin);
        const Registration* registration = FirstActive(recipients, begin, end);
        if (registration == nullptr) continue;  // unregistered while earlier observers were served
        failures.Run([&] {
            // Cloned lazily, so a delivery with no active recipient makes no copy; the original is
            // const and cannot be adjusted.
            if (!copy) copy = notification.Clone();
            // A copy that accepts the rematch is delivered and kept for the next observer;
            // otherwise it is adjusted, handed over once and destroyed, and the next observer gets
            // a fresh clone.
            if (copy->RematchRegisteredObserverSubject(*registration->subject)) {
                registration->observer.ProcessNotification(*copy);
                return;
            }
            const std::unique_ptr<INotification> own = std::move(copy);
            own->ProcessMatchingRegisteredObserverSubject(*registration->subject);
            registration->observer.ProcessNotification(*own);
        });
    }
    failures.RethrowFirst();
}

void ObserverManager::SendAsBundles(const std::vector<const INotification*>& notifications) {
    std::vector<std::unique_ptr<INotification>> copies;
    copies.reserve(notifications.size());
    // DeliverAsBundles needs owned, mutable notifications, since it rematches them and lends them
    // to bundles.
    for (const INotification* notification : notifications) copies.push_back(notification->Clone());
    DeliverAsBundles(copies);
}

std::unique_ptr<NotificationBundle> ObserverManager::TakeSpareBundle() {
    if (m_spareBundles.empty()) return std::make_unique<NotificationBundle>();
    std::unique_ptr<NotificationBundle> bundle = std::move(m_spareBundles.back());
    m_spareBundles.pop_back();
    return bundle;
}

void ObserverManager::ReturnSpareBundle(std::unique_ptr<NotificationBundle> bundle) noexcept {
    // Cleared first, which frees what it owned; at most 4 spares are kept, and a surplus bundle,
    // or one whose push_back throws, is destroyed on return.
    bundle->Clear();
    constexpr std::size_t kSpareBundles = 4;  // as deep as deliveries nest as a rule
    if (m_spareBundles.size() >= kSpareBundles) return;
    try {
        m_spareBundles.push_back(std::move(bundle));
    } catch (...) {  // without a spare the next delivery makes a new bundle
    }
}

void ObserverManager::DeliverAsBundles(std::span<const std::unique_ptr<INotification>> notifications) {
    const DeliveryScope delivery(*this);
    const auto present = [](const std::unique_ptr<INotification>& notification) { return notification != nullptr; };
    const auto first = std::find_if(notifications.begin(), notifications.end(), present);
    if (first == notifications.end()) return;
    // Exactly one present notification takes the simpler path, without entries or observer slots.
    if (std::find_if(first + 1, notifications.end(), present) == notifications.end()) {
        DeliverOneAsBundles(**first);  // most deliveries: one write
        return;
    }

    // One entry per notification and observer that matches it: its registrations in `matches`.
    struct Entry {
        std::size_t notification;
        std::size_t begin;
        std::size_t end;
        std::size_t observer;  // slot in `observers`
    };
    Scratch scratch;
    Matches matches(scratch.Resource());
    matches.reserve(8);
    std::pmr::vector<Entry> entries(scratch.Resource());
    ObserverSlots observers(scratch.Resource());
    std::pmr::vector<std::uint64_t> earliest(scratch.Resource());  // per observer slot
    // Each notification's recipients come back grouped per observer; each group becomes one entry
    // with its range in matches and the observer's slot.
    for (std::size_t n = 0; n < notifications.size(); ++n) {
        if (!notifications[n]) continue;
        const std::size_t before = matches.size();
        FindRecipients(notifications[n]->GetObserverSubject(), matches);
        for (std::size_t begin = before, end = before; begin < matches.size(); begin = end) {
            end = EndOfObserver(matches, begin);
            const Registration& first = *matches[begin].registration;
            const std::size_t slot = observers.Find(first.observer);
            if (slot == earliest.size()) earliest.push_back(first.sequence);
            // earliest keeps, per observer, the lowest sequence of its first matching registration
            // over all notifications.
            earliest[slot] = std::min(earliest[slot], first.sequence);
            entries.push_back(Entry{n, begin, end, slot});
        }
    }
    // Observers in ascending id, equal ids by their earliest matching registration; each observer's
    // notifications in the order given.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        // Sequences are unique per registration, so two different observers never tie; one
        // observer's entries keep the given notification order.
        if (a.observer != b.observer) {
            const unsigned int idA = observers[a.observer].GetObserverId();
            const unsigned int idB = observers[b.observer].GetObserverId();
            if (idA != idB) return idA < idB;
            return earliest[a.observer] < earliest[b.observer];
        }
        return a.notification < b.notification;
    });

    FailureCollector failures;
    std::unique_ptr<NotificationBundle> bundle = TakeSpareBundle();
    // After the sort, each observer's entries are contiguous; each group yields one bundle and one
    // call.
    for (std::size_t begin = 0, end = 0; begin < entries.size(); begin = end) {
        end = begin + 1;
        while (end < entries.size() && entries[end].observer == entries[begin].observer) ++end;
        failures.Run([&] {
            // Built just before delivery, so that unregistrations by earlier observers count.
            bundle->Clear();
            for (std::size_t i = begin; i < end; ++i) {
                const Entry& entry = entries[i];
                const Registration* active = FirstActive(matches, entry.begin, entry.end);
                if (active == nullptr) continue;
                INotification& notification = *notifications[entry.notification];
                // Rematched notifications are borrowed, since the caller's vector outlives the
                // call; others are cloned, adjusted to this registration's subject and owned by
                // the bundle until its next Clear.
                if (notification.RematchRegisteredObserverSubject(*active->subject)) {
                    bundle->AddBorrowed(notification);
                } else {
                    std::unique_ptr<INotification> copy = notification.Clone();
                    copy->ProcessMatchingRegisteredObserverSubject(*active->subject);
                    bundle->Add(std::move(copy));
                }
            }
            // An observer whose registrations were all removed meanwhile gets no empty bundle.
            if (!bundle->IsEmpty()) observers[entries[begin].observer].ProcessNotification(*bundle);
        });
    }
    // The spare is returned before rethrowing, so a throwing observer does not cost the pool a
    // bundle.
    ReturnSpareBundle(std::move(bundle));
    failures.RethrowFirst();
}

// Delivers one notification as a one-element bundle to each observer, reusing a single bundle for
// all of them.
void ObserverManager::DeliverOneAsBundles(INotification& notification) {
    const DeliveryScope delivery(*this);
    Scratch scratch;
    Matches recipients(scratch.Resource());
    recipients.reserve(8);
    FindRecipients(notification.GetObserverSubject(), recipients);
    // Returns before taking a spare bundle when nothing matches.
    if (recipients.empty()) return;
    FailureCollector failures;
    std::unique_ptr<NotificationBundle> bundle = TakeSpareBundle();
    for (std::size_t begin = 0, end = 0; begin < recipients.size(); begin = end) {
        end = EndOfObserver(recipients, begin);
        const Registration* registration = FirstActive(recipients, begin, end);
        if (registration == nullptr) continue;  // unregistered while earlier observers were served
        failures.Run([&] {
            bundle->Clear();
            if (notification.RematchRegisteredObserverSubject(*registration->subject)) {
                bundle->AddBorrowed(notification);
            } else {
                std::unique_ptr<INotification> copy = notification.Clone();
                copy->ProcessMatchingRegisteredObserverSubject(*registration->subject);
                bundle->Add(std::move(copy));
            }
            registration->observer.ProcessNotification(*bundle);
        });
    }
    ReturnSpareBundle(std::move(bundle));
    failures.RethrowFirst();
}

void ObserverManager::Dump() const {
    // Lists the remaining registrations in sequence order, skipping removed slots.
    PDCORE_LOG_DEBUG("ObserverManager \"%s\": %zu registrations", m_name.c_str(), m_registrations.GetSize());
    for (const auto& entry : m_registrations.GetEntries()) {
        if (!entry.registration) continue;
        const Registration* registration = entry.registration.get();
        PDCORE_LOG_DEBUG("  observer %p id %u", static_cast<const void*>(registration->observer.GetObserver()),
                         registration->observer.GetObserverId());
        registration->subject->ObserverDump();
    }
}

}  // namespace pdcore
