#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// What an observer registers for, and what a notification is about. Concrete subjects
// (events, feature changes, ...) decide how they compare; the observer managers only ask.
class IObserverSubject {
public:
    virtual ~IObserverSubject() = default;

    // Distinguishes the families of subjects; two subjects of different kinds never match.
    unsigned int GetSubjectKind() const noexcept { return m_subjectKind; }
    // True when this subject stands for more than one concrete subject.
    bool ContainsWildcard() const noexcept { return m_containsWildcard; }

    virtual std::unique_ptr<IObserverSubject> Clone() const = 0;
    // Exact equality.
    virtual bool IsEqual(const IObserverSubject& other) const = 0;
    // Equality where a wildcard on either side matches; decides who receives a notification.
    virtual bool IsEqualWithWildcards(const IObserverSubject& other) const = 0;
    // A strict weak ordering among subjects of the same kind.
    virtual bool LessThan(const IObserverSubject& other) const = 0;
    // Exactly equal subjects hash alike, so an index may compare hashes before LessThan; a kind
    // that offers no hash gives 0 for every subject.
    virtual std::size_t GetHash() const { return 0; }
    // The subject's main enumerator (an event number, a change kind, ...).
    virtual unsigned int GetEnum() const = 0;
    virtual CKString GetDumpDisplayString() const = 0;

    // Where observer managers file registrations, so that finding who receives a notification
    // looks only where a match can be: a subject kind and two numbers the kind chooses.
    struct IndexKey {
        unsigned int kind = 0;
        std::int64_t first = 0;
        std::int64_t second = 0;
        auto operator<=>(const IndexKey&) const = default;
    };
    static constexpr std::size_t kMaxLookupKeys = 2;
    // The key a registration for this subject is filed under; false for a subject that a
    // notification can match without sharing a key (it is searched every time).
    virtual bool GetRegistrationKey(IndexKey&) const { return false; }
    // The keys under which every registration that can match a notification about this subject is
    // filed (besides the ones without a key); false when any registration may match.
    virtual bool GetLookupKeys(IndexKey (&)[kMaxLookupKeys], std::size_t&) const { return false; }

    // Writes the display string to the debug log.
    virtual void Dump() const;
    // Writes the subject as one line of an observer manager's dump.
    virtual void ObserverDump() const;

protected:
    IObserverSubject(unsigned int subjectKind, bool containsWildcard) noexcept
        : m_subjectKind(subjectKind), m_containsWildcard(containsWildcard) {}
    IObserverSubject(const IObserverSubject&) = default;
    IObserverSubject& operator=(const IObserverSubject&) = default;

    void SetContainsWildcard(bool containsWildcard) noexcept { m_containsWildcard = containsWildcard; }

private:
    unsigned int m_subjectKind;
    bool m_containsWildcard;
};

}  // namespace pdcore
