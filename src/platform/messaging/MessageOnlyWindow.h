#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace pdcore {

namespace messaging_detail {
struct MessageQueueState;
}

// A weak handle on a MessageOnlyWindow for other threads: posting through it after the window is
// gone fails cleanly. Copyable; a default-constructed handle names no window.
class MessageOnlyWindowHandle {
public:
    MessageOnlyWindowHandle() = default;

    // Queues a message for the window's thread; false when the window is gone (or never was).
    bool PostMessage(unsigned int message, std::uintptr_t parameter) const;
    bool IsWindowAlive() const;

private:
    friend class MessageOnlyWindow;
    explicit MessageOnlyWindowHandle(std::shared_ptr<messaging_detail::MessageQueueState> state)
        : m_state(std::move(state)) {}

    std::shared_ptr<messaging_detail::MessageQueueState> m_state;
};

// A message queue owned by the thread that creates it. Any thread may post; only the owner
// dispatches, so the window procedure always runs on the owner's thread. The owner dispatches
// either by calling DispatchPendingMessages from its own loop or by watching GetEventFd(), a
// non-blocking eventfd that is readable while messages are pending (for poll(), a GLib source or
// a QSocketNotifier), and dispatching when it fires.
class MessageOnlyWindow {
public:
    using Procedure = std::function<void(unsigned int message, std::uintptr_t parameter)>;

    // The first message number free for the application's own use.
    static constexpr unsigned int kFirstApplicationMessage = 0x8000;

    // Messages go to the virtual WindowProcedure. Throws ExceptionOperatingSystemFailure when the
    // eventfd cannot be created.
    MessageOnlyWindow();
    // Messages go to the given procedure.
    explicit MessageOnlyWindow(Procedure procedure);
    // Closes the window: later posts fail and pending messages are dropped.
    virtual ~MessageOnlyWindow();
    MessageOnlyWindow(const MessageOnlyWindow&) = delete;
    MessageOnlyWindow& operator=(const MessageOnlyWindow&) = delete;

    // Closes the window early: later posts fail and pending messages are dropped; the eventfd
    // stays valid (and unreadable) until destruction.
    void Close();
    bool IsAlive() const;

    // Queues a message; false once the window has been closed. Safe from any thread.
    bool PostMessage(unsigned int message, std::uintptr_t parameter);
    MessageOnlyWindowHandle GetHandle() const;

    // Runs the window procedure for each message pending when the call starts, in order of
    // posting; messages posted meanwhile wait for the next call. Returns how many ran. Only the
    // owner thread may dispatch: any other thread gets ExceptionInvalidArgument. When the procedure
    // throws, the messages not yet dispatched stay pending and the exception passes on.
    std::size_t DispatchPendingMessages();
    // Waits until a message is pending or the timeout has passed; true when one is pending.
    bool WaitForPendingMessages(std::chrono::milliseconds timeout) const;

    // Readable while messages are pending. Stays owned by the window: do not close or read it.
    int GetEventFd() const noexcept;
    std::size_t GetPendingMessageCount() const;
    std::thread::id GetOwnerThreadId() const noexcept { return m_owner; }
    bool IsOwnerThread() const noexcept { return std::this_thread::get_id() == m_owner; }

protected:
    // Receives each message when no procedure was given; the default ignores it.
    virtual void WindowProcedure(unsigned int message, std::uintptr_t parameter);

private:
    std::shared_ptr<messaging_detail::MessageQueueState> m_state;
    Procedure m_procedure;
    std::thread::id m_owner;
};

}  // namespace pdcore
