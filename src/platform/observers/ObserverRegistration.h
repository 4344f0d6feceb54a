#pragma once

#include <memory>

#include "pdcore/platform/observers/IObserverSubject.h"
#include "pdcore/platform/observers/ObserverRef.h"

namespace pdcore {

class ObserverManager;

// One registration of an observer with an observer manager, undone when the handle goes (or on
// Reset). Move-only. A handle that outlives its manager does nothing. An observer that keeps its
// handles as members is unregistered before it is destroyed, with nothing written by hand.
class ObserverRegistration {
public:
    ObserverRegistration() noexcept = default;
    ObserverRegistration(ObserverRegistration&& other) noexcept = default;
    ObserverRegistration& operator=(ObserverRegistration&& other) noexcept;
    ObserverRegistration(const ObserverRegistration&) = delete;
    ObserverRegistration& operator=(const ObserverRegistration&) = delete;
    ~ObserverRegistration() { Reset(); }

    // Unregisters now; the handle is empty afterwards.
    void Reset() noexcept;
    // Whether the handle still holds a registration (its manager may have gone meanwhile).
    bool IsEmpty() const noexcept { return m_subject == nullptr; }

private:
    friend class ObserverManager;
    ObserverRegistration(std::shared_ptr<ObserverManager*> manager, const ObserverRef& observer,
                         std::unique_ptr<IObserverSubject> subject) noexcept
        : m_manager(std::move(manager)), m_observer(observer), m_subject(std::move(subject)) {}

    std::shared_ptr<ObserverManager*> m_manager;
    ObserverRef m_observer;
    std::unique_ptr<IObserverSubject> m_subject;
};

}  // namespace pdcore
