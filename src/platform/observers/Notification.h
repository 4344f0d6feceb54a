#pragma once

#include <memory>

#include "pdcore/platform/observers/INotification.h"
#include "pdcore/platform/observers/IObserverSubject.h"

namespace pdcore {

// A single notification: it owns a copy of its subject and compares by it. Derived
// notifications add their payload and extend Clone and the comparisons.
class Notification : public INotification {
public:
    explicit Notification(const IObserverSubject& subject);
    // Throws ExceptionInvalidArgument for a null subject.
    explicit Notification(std::unique_ptr<IObserverSubject> subject);
    Notification(const Notification& other);
    Notification& operator=(const Notification& other);
    ~Notification() override = default;

    std::unique_ptr<INotification> Clone() const override;
    // Both single notifications with exactly equal subjects.
    bool IsEqual(const INotification& other) const override;
    // Both single notifications whose subjects match with wildcards.
    bool IsEqualWithWildcards(const INotification& other) const override;
    // Orders by subject; a single notification orders before a bundle.
    bool LessThan(const INotification& other) const override;
    const IObserverSubject& GetObserverSubject() const override { return *m_subject; }
    // The base keeps nothing of the registered subject.
    void ProcessMatchingRegisteredObserverSubject(const IObserverSubject& registered) override;
    void Dump() const override;

protected:
    IObserverSubject& GetObserverSubjectRef() { return *m_subject; }

private:
    std::unique_ptr<IObserverSubject> m_subject;
};

}  // namespace pdcore
