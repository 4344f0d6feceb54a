#pragma once

namespace pdcore {

// Lets worker threads run with the security identity of the thread that started them.
//
// On Linux a thread has no impersonation token: every thread of a process already runs with the
// process's credentials, so there is nothing to capture or apply. The operations keep their
// meaning for callers, succeed and only track state; HasThreadToken tells whether a token was
// acquired and not yet released.
class ThreadTokenManager {
public:
    ThreadTokenManager() = default;
    ~ThreadTokenManager() = default;
    ThreadTokenManager(const ThreadTokenManager&) = delete;
    ThreadTokenManager& operator=(const ThreadTokenManager&) = delete;

    // Captures the calling thread's token (to be applied on workers). Always succeeds.
    bool AcquireThreadToken() noexcept;
    // Gives up the captured token.
    void ReleaseThreadToken() noexcept;
    bool HasThreadToken() const noexcept { return m_hasToken; }

    // Makes the calling thread run with the captured token; true also without one (nothing to do).
    bool ApplyToCurrentThread() const noexcept;
    // Returns the calling thread to its own identity.
    void RevertCurrentThread() const noexcept;

private:
    bool m_hasToken = false;
};

}  // namespace pdcore
