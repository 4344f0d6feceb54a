/*
 * Every call succeeds without touching the thread's credentials. Only acquiring and releasing
 * change state, by setting the m_hasToken flag.
 */
#include "pdcore/platform/messaging/ThreadTokenManager.h"

namespace pdcore {

bool ThreadTokenManager::AcquireThreadToken() noexcept {
    m_hasToken = true;
    return true;
}

void ThreadTokenManager::ReleaseThreadToken() noexcept {
    m_hasToken = false;
}

bool ThreadTokenManager::ApplyToCurrentThread() const noexcept {
    return true;
}

void ThreadTokenManager::RevertCurrentThread() const noexcept {}

}  // namespace pdcore
