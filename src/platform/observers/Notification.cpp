/*
 * A single notification that owns its own copy of its subject. Equality, wildcard matching and
 * ordering are handed to that subject, and a single notification never equals a bundle. Copies and
 * clones duplicate the subject through its Clone, so two notifications never share one.
 */
#include "pdcore/platform/observers/Notification.h"

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

Notification::Notification(const IObserverSubject& subject) : m_subject(subject.Clone()) {}

Notification::Notification(std::unique_ptr<IObserverSubject> subject) : m_subject(std::move(subject)) {
    // The constructor that takes a reference clones its subject, so only this overload can receive
    // null.
    if (!m_subject) PDCORE_THROW_FROM(ExceptionInvalidArgument, "Notification::Notification", "null subject");
}

Notification::Notification(const Notification& other) : INotification(other), m_subject(other.m_subject->Clone()) {}

Notification& Notification::operator=(const Notification& other) {
    // The clone is made before the old subject is released, so a throwing Clone leaves this
    // notification unchanged.
    if (this != &other) m_subject = other.m_subject->Clone();
    return *this;
}

std::unique_ptr<INotification> Notification::Clone() const {
    return std::make_unique<Notification>(*this);
}

bool Notification::IsEqual(const INotification& other) const {
    return !other.IsBundle() && m_subject->IsEqual(other.GetObserverSubject());
}

bool Notification::IsEqualWithWildcards(const INotification& other) const {
    return !other.IsBundle() && m_subject->IsEqualWithWildcards(other.GetObserverSubject());
}

bool Notification::LessThan(const INotification& other) const {
    // A single notification orders before any bundle, which matches NotificationBundle::LessThan
    // returning false against a single one.
    if (other.IsBundle()) return true;
    return m_subject->LessThan(other.GetObserverSubject());
}

void Notification::ProcessMatchingRegisteredObserverSubject(const IObserverSubject& /*registered*/) {}

void Notification::Dump() const {
    PDCORE_LOG_DEBUG("Notification for %s", m_subject->GetDumpDisplayString().c_str());
}

}  // namespace pdcore
