/*
 * Implements the event subject. The kind tag and the wildcard flag go to the base at construction.
 * Each comparison first narrows the other subject with From, then compares events. The
 * registration and lookup keys let an index file a subject by event number; for a wildcard event
 * both return false and yield no key.
 */
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverSubject.h"

#include <functional>

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

EventObserverSubject::EventObserverSubject(const EventId& event) noexcept
    : IObserverSubject(kSubjectKind, event.IsWildcard()), m_event(event) {}

const EventObserverSubject* EventObserverSubject::From(const IObserverSubject& subject) noexcept {
    // The cheap kind check runs first, so the dynamic cast is tried only on subjects that claim
    // this kind.
    if (subject.GetSubjectKind() != kSubjectKind) return nullptr;
    return dynamic_cast<const EventObserverSubject*>(&subject);
}

std::unique_ptr<IObserverSubject> EventObserverSubject::Clone() const {
    return std::make_unique<EventObserverSubject>(*this);
}

bool EventObserverSubject::IsEqual(const IObserverSubject& other) const {
    const EventObserverSubject* event = From(other);
    return event != nullptr && event->m_event == m_event;
}

bool EventObserverSubject::IsEqualWithWildcards(const IObserverSubject& other) const {
    const EventObserverSubject* event = From(other);
    return event != nullptr && m_event.IsEqualWithWildcards(event->m_event);
}

bool EventObserverSubject::LessThan(const IObserverSubject& other) const {
    const EventObserverSubject* event = From(other);
    // Subjects of different kinds are ordered by address: a strict order, but one that depends on
    // where the objects live.
    if (event == nullptr) return std::less<const void*>()(this, &other);
    return m_event < event->m_event;
}

bool EventObserverSubject::GetRegistrationKey(IndexKey& key) const {
    if (m_event.IsWildcard()) return false;
    // The key is (kind, event number, 0). The kind in the first field keeps event keys apart from
    // other kinds' keys with the same number; for example, event 5 gives {1, 5, 0}.
    key = IndexKey{kSubjectKind, static_cast<std::int64_t>(m_event.GetEnum()), 0};
    return true;
}

bool EventObserverSubject::GetLookupKeys(IndexKey (&keys)[kMaxLookupKeys], std::size_t& count) const {
    if (m_event.IsWildcard()) return false;
    // Exactly one key, equal to the registration key, so a notification for event N finds the
    // registrations filed under N. count is left untouched for a wildcard.
    keys[0] = IndexKey{kSubjectKind, static_cast<std::int64_t>(m_event.GetEnum()), 0};
    count = 1;
    return true;
}

CKString EventObserverSubject::GetDumpDisplayString() const {
    // Cast to long to match %ld.
    return KavonUtilities::SafeFormatString("Event %s (%ld)", m_event.GetEnumDebugDisplayString(),
                                            static_cast<long>(m_event.GetEnum()));
}

}  // namespace pdcore
