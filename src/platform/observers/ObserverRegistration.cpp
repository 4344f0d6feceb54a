/*
 * Undoes one registration by asking the manager, reached through a shared pointer to a manager
 * pointer, to unregister the stored observer for the stored subject. Failures are logged, not
 * thrown, so Reset and the destructor stay noexcept.
 */
#include "pdcore/platform/observers/ObserverRegistration.h"

#include <exception>
#include <utility>

#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/ObserverManager.h"

namespace pdcore {

ObserverRegistration& ObserverRegistration::operator=(ObserverRegistration&& other) noexcept {
    if (this != &other) {
        // Any registration this handle already holds is undone first, so taking over the other's
        // does not leave the old one registered.
        Reset();
        m_manager = std::move(other.m_manager);
        m_observer = other.m_observer;
        m_subject = std::move(other.m_subject);
    }
    return *this;
}

void ObserverRegistration::Reset() noexcept {
    if (m_subject == nullptr) return;
    // Moving the subject and manager out empties the handle before the call, so a second Reset or
    // the destructor does nothing more.
    const std::unique_ptr<IObserverSubject> subject = std::move(m_subject);
    const std::shared_ptr<ObserverManager*> manager = std::move(m_manager);
    // With no shared pointer, or a null manager pointer inside it, there is no one to tell; the
    // handle is still left empty.
    if (manager == nullptr || *manager == nullptr) return;
    try {
        (*manager)->UnregisterObserver(m_observer, *subject);
    } catch (const std::exception& failure) {
        PDCORE_LOG_ERROR("Unregistering an observer failed: %s", failure.what());
    } catch (...) {
        PDCORE_LOG_ERROR("Unregistering an observer failed");
    }
}

}  // namespace pdcore
