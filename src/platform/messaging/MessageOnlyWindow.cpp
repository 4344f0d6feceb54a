/*
 * Implements a thread-owned message queue whose readiness shows on an eventfd. The window and its
 * handles share one MessageQueueState through shared_ptr, so a handle outlives the window and its
 * posts simply fail once closed is set. Posters append under the mutex and write to the eventfd
 * only when the queue turns non-empty. The owner thread swaps the whole queue out, reads the
 * counter back to zero and runs the procedure without the lock, so procedures may post freely.
 * Close and the destructor mark the state closed and drop pending messages.
 */
#include "pdcore/platform/messaging/MessageOnlyWindow.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace messaging_detail {

// Shared by the window and its handles. The eventfd counter is non-zero exactly while the queue
// holds messages; both change together under the mutex.
struct MessageQueueState {
    struct Message {
        unsigned int message;
        std::uintptr_t parameter;
    };

    std::mutex mutex;
    std::deque<Message> queue;
    int eventFd = -1;
    bool closed = false;

    // Writing 1 adds to the eventfd counter, which makes the descriptor readable; a write
    // interrupted by a signal is retried.
    void Signal() {
        const std::uint64_t one = 1;
        // Cannot overflow: the counter is reset whenever the queue empties.
        while (::write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    // A plain (non-semaphore) eventfd read returns the whole counter and resets it to zero, making
    // the descriptor unreadable again.
    void Drain() {
        std::uint64_t value = 0;
        while (::read(eventFd, &value, sizeof value) < 0 && errno == EINTR) {
        }
    }

    bool Post(unsigned int message, std::uintptr_t parameter) {
        std::lock_guard lock(mutex);
        if (closed) return false;
        const bool wasEmpty = queue.empty();
        queue.push_back(Message{message, parameter});
        // Signalling only on the step from empty to non-empty keeps the counter at 1 while
        // messages wait.
        if (wasEmpty) Signal();
        return true;
    }
};

}  // namespace messaging_detail

using messaging_detail::MessageQueueState;

bool MessageOnlyWindowHandle::PostMessage(unsigned int message, std::uintptr_t parameter) const {
    return m_state && m_state->Post(message, parameter);
}

bool MessageOnlyWindowHandle::IsWindowAlive() const {
    if (!m_state) return false;
    std::lock_guard lock(m_state->mutex);
    return !m_state->closed;
}

MessageOnlyWindow::MessageOnlyWindow() : MessageOnlyWindow(Procedure()) {}

MessageOnlyWindow::MessageOnlyWindow(Procedure procedure)
    : m_state(std::make_shared<MessageQueueState>()),
      m_procedure(std::move(procedure)),
      m_owner(std::this_thread::get_id()) {
    // The eventfd is non-blocking, so Drain never waits, and close-on-exec, so child processes do
    // not inherit it.
    m_state->eventFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_state->eventFd < 0) {
        const int error = errno;
        PDCORE_THROW_FROM(ExceptionOperatingSystemFailure, "MessageOnlyWindow::MessageOnlyWindow",
                          KavonUtilities::SafeFormatString("eventfd failed: %s", std::strerror(error)));
    }
}

MessageOnlyWindow::~MessageOnlyWindow() {
    std::lock_guard lock(m_state->mutex);
    m_state->closed = true;
    m_state->queue.clear();
    // Posters check closed under the same lock before they write, so nobody touches the fd after this.
    ::close(m_state->eventFd);
    m_state->eventFd = -1;
}

void MessageOnlyWindow::Close() {
    std::lock_guard lock(m_state->mutex);
    if (m_state->closed) return;
    m_state->closed = true;
    // The counter is non-zero only while the queue holds messages, so it is drained only then. The
    // fd itself stays open for the destructor.
    if (!m_state->queue.empty()) {
        m_state->queue.clear();
        m_state->Drain();
    }
}

bool MessageOnlyWindow::IsAlive() const {
    std::lock_guard lock(m_state->mutex);
    return !m_state->closed;
}

bool MessageOnlyWindow::PostMessage(unsigned int message, std::uintptr_t parameter) {
    return m_state->Post(message, parameter);
}

MessageOnlyWindowHandle MessageOnlyWindow::GetHandle() const {
    return MessageOnlyWindowHandle(m_state);
}

std::size_t MessageOnlyWindow::DispatchPendingMessages() {
    if (!IsOwnerThread()) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "MessageOnlyWindow::DispatchPendingMessages",
                          "messages can only be dispatched by the thread that owns the window");
    }
    std::deque<MessageQueueState::Message> batch;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->queue.empty()) return 0;
        // The whole queue is taken at once. Anything posted while the batch runs lands in the now
        // empty queue and signals again for the next call.
        batch.swap(m_state->queue);
        m_state->Drain();
    }
    std::size_t dispatched = 0;
    try {
        for (; !batch.empty(); batch.pop_front()) {
            const auto [message, parameter] = batch.front();
            ++dispatched;
            if (m_procedure) {
                m_procedure(message, parameter);
            } else {
                WindowProcedure(message, parameter);
            }
        }
    } catch (...) {
        // The failing message is done; the rest go back to the front, ahead of newer posts.
        batch.pop_front();
        std::lock_guard lock(m_state->mutex);
        // When the window was closed during the batch, the remaining messages are dropped like
        // other pending ones.
        if (!batch.empty() && !m_state->closed) {
            const bool wasEmpty = m_state->queue.empty();
            m_state->queue.insert(m_state->queue.begin(), batch.begin(), batch.end());
            if (wasEmpty) m_state->Signal();
        }
        throw;
    }
    return dispatched;
}

bool MessageOnlyWindow::WaitForPendingMessages(std::chrono::milliseconds timeout) const {
    pollfd descriptor{m_state->eventFd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remaining time is recomputed after each EINTR. A passed deadline clamps to 0, so
        // poll only checks, and long timeouts clamp to INT_MAX milliseconds.
        const int result = ::poll(&descriptor, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX)));
        if (result > 0) return true;
        if (result == 0) return false;
        if (errno != EINTR) return false;
    }
}

int MessageOnlyWindow::GetEventFd() const noexcept {
    return m_state->eventFd;
}

std::size_t MessageOnlyWindow::GetPendingMessageCount() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->queue.size();
}

void MessageOnlyWindow::WindowProcedure(unsigned int message, std::uintptr_t /*parameter*/) {
    PDCORE_LOG_TRACE("MessageOnlyWindow: message 0x%x ignored", message);
}

}  // namespace pdcore
