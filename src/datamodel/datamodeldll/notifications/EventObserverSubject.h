#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/notifications/EventId.h"
#include "pdcore/platform/observers/IObserverSubject.h"

namespace pdcore {

// What an event observer registers for, and what an event notification is about: one event.
// EVENT_ANY is a wildcard that matches every event.
class EventObserverSubject : public IObserverSubject {
public:
    static constexpr unsigned int kSubjectKind = 1;

    explicit EventObserverSubject(const EventId& event = EventId()) noexcept;

    const EventId& GetEventId() const noexcept { return m_event; }

    std::unique_ptr<IObserverSubject> Clone() const override;
    // Both event subjects with the same event.
    bool IsEqual(const IObserverSubject& other) const override;
    // Both event subjects whose events match with wildcards.
    bool IsEqualWithWildcards(const IObserverSubject& other) const override;
    // Event subjects by event number; against any other subject by address.
    bool LessThan(const IObserverSubject& other) const override;
    unsigned int GetEnum() const override { return static_cast<unsigned int>(m_event.GetEnum()); }
    CKString GetDumpDisplayString() const override;
    // Filed by event number; EVENT_ANY has no key.
    bool GetRegistrationKey(IndexKey& key) const override;
    bool GetLookupKeys(IndexKey (&keys)[kMaxLookupKeys], std::size_t& count) const override;

    // The event subject behind a subject, or null when it is another kind of subject.
    static const EventObserverSubject* From(const IObserverSubject& subject) noexcept;

private:
    EventId m_event;
};

}  // namespace pdcore
