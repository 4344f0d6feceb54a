/*
 * Tests MessageOnlyWindow, a queue of (message, parameter) pairs that any thread may post to but
 * only the owner thread drains. A window either overrides WindowProcedure in a subclass or is
 * built from a callable. Its event file descriptor is readable exactly while messages are pending,
 * so it can sit in a poll() loop. MessageOnlyWindowHandle is a copyable reference that other
 * threads post through; posting fails once the window is closed or destroyed. The tests cover
 * per-poster ordering, re-posting during dispatch, shutdown races, the owner check and a procedure
 * that throws.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/messaging/MessageOnlyWindow.h"

using pdcore::MessageOnlyWindow;
using pdcore::MessageOnlyWindowHandle;
using namespace std::chrono_literals;

namespace {

using Message = std::pair<unsigned int, std::uintptr_t>;

// A zero timeout makes this a non-blocking check of whether the descriptor is readable right now.
bool IsReadable(int fd) {
    pollfd descriptor{fd, POLLIN, 0};
    return ::poll(&descriptor, 1, 0) == 1 && (descriptor.revents & POLLIN) != 0;
}

// A window that records what its procedure receives.
class RecordingWindow : public MessageOnlyWindow {
public:
    // Appended from WindowProcedure, which runs on whichever thread calls DispatchPendingMessages.
    std::vector<Message> received;

protected:
    void WindowProcedure(unsigned int message, std::uintptr_t parameter) override {
        received.emplace_back(message, parameter);
    }
};

// Drives the window from a poll() loop, as a main loop would, until count messages have arrived.
void RunLoopUntil(MessageOnlyWindow& window, const std::vector<Message>& received, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;  // a guard, not a measurement
    while (received.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd descriptor{window.GetEventFd(), POLLIN, 0};
        // The one-second poll timeout lets the loop recheck the deadline even when nothing
        // arrives. Dispatch is called only after the descriptor reports readiness.
        if (::poll(&descriptor, 1, 1000) == 1) window.DispatchPendingMessages();
    }
}

TEST(MessageOnlyWindowTest, MessagesPostedByAnotherThreadAreDispatchedOnTheOwnerInOrder) {
    RecordingWindow window;
    const std::thread::id owner = std::this_thread::get_id();
    std::thread::id dispatchedOn;
    // Built from a callable rather than a subclass. It records the thread it runs on, to show that
    // dispatch happens on the caller of DispatchPendingMessages.
    MessageOnlyWindow viaFunction([&](unsigned int, std::uintptr_t) { dispatchedOn = std::this_thread::get_id(); });

    // The worker captures handles by value, so it posts without touching the window objects.
    std::thread worker([handle = window.GetHandle(), other = viaFunction.GetHandle()] {
        for (std::uintptr_t i = 0; i < 100; ++i)
            EXPECT_TRUE(handle.PostMessage(MessageOnlyWindow::kFirstApplicationMessage, i));
        EXPECT_TRUE(other.PostMessage(1, 1));
    });
    // Joining first leaves all 100 posts pending, so the count and the single dispatch below are
    // exact.
    worker.join();

    EXPECT_EQ(window.GetPendingMessageCount(), 100U);
    EXPECT_EQ(window.DispatchPendingMessages(), 100U);
    ASSERT_EQ(window.received.size(), 100U);
    for (std::uintptr_t i = 0; i < 100; ++i) {
        EXPECT_EQ(window.received[i], Message(MessageOnlyWindow::kFirstApplicationMessage, i));
    }
    // A second call finds the queue empty and returns zero.
    EXPECT_EQ(window.DispatchPendingMessages(), 0U);

    EXPECT_EQ(viaFunction.DispatchPendingMessages(), 1U);
    EXPECT_EQ(dispatchedOn, owner);
}

TEST(MessageOnlyWindowTest, EventFdIsReadableExactlyWhileMessagesArePending) {
    RecordingWindow window;
    EXPECT_FALSE(IsReadable(window.GetEventFd()));
    // A zero timeout checks without blocking.
    EXPECT_FALSE(window.WaitForPendingMessages(0ms));

    window.PostMessage(1, 10);
    window.PostMessage(2, 20);
    EXPECT_TRUE(IsReadable(window.GetEventFd()));
    EXPECT_TRUE(window.WaitForPendingMessages(0ms));
    window.DispatchPendingMessages();
    EXPECT_FALSE(IsReadable(window.GetEventFd()));

    std::thread late([handle = window.GetHandle()] {
        std::this_thread::sleep_for(20ms);
        handle.PostMessage(3, 30);
    });
    // 30s is only an upper bound: the wait returns once the post made about 20ms later arrives.
    EXPECT_TRUE(window.WaitForPendingMessages(30s));
    late.join();
    EXPECT_TRUE(IsReadable(window.GetEventFd()));
    window.DispatchPendingMessages();
    EXPECT_EQ(window.received.size(), 3U);
}

TEST(MessageOnlyWindowTest, MessagesPostedDuringDispatchWaitForTheNextRound) {
    std::vector<Message> received;
    MessageOnlyWindow* self = nullptr;
    MessageOnlyWindow window([&](unsigned int message, std::uintptr_t parameter) {
        received.emplace_back(message, parameter);
        // The procedure reaches the window through self, which is set after construction because
        // the lambda exists before window does.
        if (message == 1) self->PostMessage(2, parameter);
    });
    self = &window;
    window.PostMessage(1, 7);
    // Only the message queued when dispatch began is handled. The one posted from inside the
    // procedure stays queued, so the count is 1.
    EXPECT_EQ(window.DispatchPendingMessages(), 1U);
    EXPECT_TRUE(IsReadable(window.GetEventFd())) << "the re-posted message must wake the loop";
    EXPECT_EQ(window.DispatchPendingMessages(), 1U);
    EXPECT_EQ(received, (std::vector<Message>{{1, 7}, {2, 7}}));
}

TEST(MessageOnlyWindowTest, PostingAfterTheWindowIsGoneFails) {
    MessageOnlyWindowHandle handle;
    EXPECT_FALSE(handle.PostMessage(1, 1)) << "a handle naming no window";
    {
        RecordingWindow window;
        handle = window.GetHandle();
        EXPECT_TRUE(handle.IsWindowAlive());
        EXPECT_TRUE(handle.PostMessage(1, 1));
    }
    EXPECT_FALSE(handle.IsWindowAlive());
    EXPECT_FALSE(handle.PostMessage(1, 2));

    RecordingWindow closed;
    closed.PostMessage(1, 1);
    // Close also drops the message posted just above.
    closed.Close();
    EXPECT_FALSE(closed.IsAlive());
    EXPECT_FALSE(closed.PostMessage(1, 2));
    EXPECT_FALSE(closed.GetHandle().PostMessage(1, 3));
    EXPECT_FALSE(IsReadable(closed.GetEventFd())) << "pending messages are dropped on close";
    EXPECT_EQ(closed.DispatchPendingMessages(), 0U);
}

TEST(MessageOnlyWindowTest, WorkerPostingWhileTheWindowIsDestroyedStopsCleanly) {
    auto window = std::make_unique<RecordingWindow>();
    std::atomic<bool> started{false};
    std::atomic<long> accepted{0};
    std::thread worker([&, handle = window->GetHandle()] {
        started = true;
        while (handle.PostMessage(MessageOnlyWindow::kFirstApplicationMessage, 1)) ++accepted;
    });
    while (!started || accepted == 0) std::this_thread::yield();
    // By now at least one post has succeeded, so the reset happens while the worker is actively
    // posting.
    window.reset();
    worker.join();  // the worker ends only because posting started to fail
    EXPECT_GT(accepted.load(), 0);
}

TEST(MessageOnlyWindowTest, ManyPostingThreadsKeepEachThreadsOrder) {
    constexpr unsigned int kThreads = 8;
    constexpr std::uintptr_t kPerThread = 2000;
    RecordingWindow window;
    std::vector<std::thread> posters;
    for (unsigned int t = 0; t < kThreads; ++t) {
        posters.emplace_back([t, handle = window.GetHandle()] {
            for (std::uintptr_t i = 0; i < kPerThread; ++i) ASSERT_TRUE(handle.PostMessage(t, i));
        });
    }
    // Dispatch runs on this thread while the eight posters are still running, so posting and
    // draining interleave.
    RunLoopUntil(window, window.received, kThreads * kPerThread);
    for (auto& poster : posters) poster.join();
    // Picks up anything still pending after the joins, including the case where RunLoopUntil
    // stopped at its deadline.
    window.DispatchPendingMessages();

    ASSERT_EQ(window.received.size(), kThreads * kPerThread);
    std::vector<std::uintptr_t> next(kThreads, 0);
    // Threads may interleave, but each thread's sequence numbers must arrive 0, 1, 2 and so on,
    // with none missing or repeated.
    for (const auto& [thread, sequence] : window.received) {
        ASSERT_LT(thread, kThreads);
        ASSERT_EQ(sequence, next[thread]) << "thread " << thread;
        ++next[thread];
    }
    EXPECT_FALSE(IsReadable(window.GetEventFd()));
}

TEST(MessageOnlyWindowTest, OnlyTheOwnerThreadMayDispatch) {
    RecordingWindow window;
    window.PostMessage(1, 1);
    bool refused = false;
    bool ownerSeen = true;
    std::thread other([&] {
        ownerSeen = window.IsOwnerThread();
        try {
            // Called from a non-owner thread. It is expected to throw ExceptionInvalidArgument and
            // to take no message.
            window.DispatchPendingMessages();
        } catch (const pdcore::ExceptionInvalidArgument&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(ownerSeen);
    EXPECT_TRUE(window.IsOwnerThread());
    EXPECT_EQ(window.GetPendingMessageCount(), 1U) << "a refused dispatch takes nothing";
    EXPECT_EQ(window.DispatchPendingMessages(), 1U);
}

TEST(MessageOnlyWindowTest, MessagesAfterAFailingOneStayPending) {
    std::vector<Message> received;
    MessageOnlyWindow window([&](unsigned int message, std::uintptr_t parameter) {
        received.emplace_back(message, parameter);
        if (message == 2) throw std::runtime_error("procedure failed");
    });
    for (unsigned int message = 1; message <= 4; ++message) window.PostMessage(message, 0);
    // The procedure records 1 and 2 and then throws on 2. Messages 3 and 4 remain queued.
    EXPECT_THROW(window.DispatchPendingMessages(), std::runtime_error);
    window.PostMessage(5, 0);
    EXPECT_TRUE(IsReadable(window.GetEventFd()));
    // Messages 3 and 4 plus the newly posted 5 make 3. The descriptor stayed readable, so a loop
    // would have woken for them.
    EXPECT_EQ(window.DispatchPendingMessages(), 3U);
    EXPECT_EQ(received, (std::vector<Message>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

}  // namespace
