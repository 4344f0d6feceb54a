/*
 * Tests DelayLoadedLibrary, which binds a shared library and one entry point when GetEntry is
 * called, and the comms library accessor built on it. LogCapture routes Logger output into a
 * string for the life of a test, so the logged throw can be checked. A failed load leaves nothing
 * behind and throws again on every call. A good load happens once, even when first calls run at
 * the same time, and later calls reuse its entry. The last test needs a process in which the comms
 * library is not yet bound.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/utilitiesstaticlib/CommsLibrary.h"
#include "pdcore/utilitiesstaticlib/DelayLoadedLibrary.h"
#include "pdcore/utilitiesstaticlib/KHttp.h"

namespace pdcore {
namespace {

// Collects log lines at debug level while it lives.
class LogCapture {
public:
    // Saves the current level so the destructor can restore it, then lowers the threshold to Debug
    // so the logged throw reaches the sink.
    LogCapture() : m_level(Logger::GetLevel()) {
        Logger::SetLevel(LogLevel::Debug);
        // The sink may be called from other threads, so each append takes the lock. The sink it
        // replaces is kept so it can be put back.
        m_previous = Logger::SetSink([this](LogLevel, const std::string& line) {
            std::lock_guard guard(m_lock);
            m_text += line + "\n";
        });
    }
    // Puts back the sink and the level, so later tests log as before.
    ~LogCapture() {
        Logger::SetSink(m_previous);
        Logger::SetLevel(m_level);
    }
    std::string Text() {
        std::lock_guard guard(m_lock);
        return m_text;
    }

private:
    LogLevel m_level;
    Logger::Sink m_previous;
    std::mutex m_lock;
    std::string m_text;
};

TEST(DelayLoadedLibraryTest, MissingLibraryRaisesLoadFailureToTheFirstCaller) {
    LogCapture log;
    DelayLoadedLibrary library("/nonexistent/folder/libmissing.so.0", kCommsEntryName);
    EXPECT_FALSE(library.IsLoaded());
    try {
        library.GetEntry();
        FAIL() << "a missing library must not bind";
    } catch (const ExceptionDelayLoadDllLoadFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("libmissing.so.0"), std::string::npos);
    }
    // The throw is logged through Logger, which LogCapture has routed into its text.
    EXPECT_NE(log.Text().find("*Throwing* ExceptionDelayLoadDllLoadFailure: cannot load"), std::string::npos);
    // Nothing is remembered from a failure: the next call tries again, and fails again.
    EXPECT_THROW(library.GetEntry(), ExceptionDelayLoadDllLoadFailure);
    EXPECT_FALSE(library.IsLoaded());
    // Failed attempts do not count as loads.
    EXPECT_EQ(library.GetLoadCount(), 0);
}

TEST(DelayLoadedLibraryTest, LibraryWithoutTheEntryRaisesLoadFailure) {
    // The comms library file exists but has no entry of this name, so the binding fails as a whole
    // and nothing is kept.
    DelayLoadedLibrary library(PDCORE_COMMS_LIBRARY_FILE, "no_such_entry_point");
    EXPECT_THROW(library.GetEntry(), ExceptionDelayLoadDllLoadFailure);
    EXPECT_FALSE(library.IsLoaded());
}

TEST(DelayLoadedLibraryTest, ConcurrentFirstCallsLoadOnceAndShareTheEntry) {
    DelayLoadedLibrary library(PDCORE_COMMS_LIBRARY_FILE, kCommsEntryName);
    // Eight threads race on the first GetEntry. Each writes only its own slot, so the vector needs
    // no lock.
    std::vector<void*> entries(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        threads.emplace_back([&, index] { entries[index] = library.GetEntry(); });
    }
    for (auto& thread : threads) thread.join();
    // The set has a single element, which shows that every thread got the same entry.
    EXPECT_EQ(std::set<void*>(entries.begin(), entries.end()).size(), 1u);
    EXPECT_NE(entries[0], nullptr);
    EXPECT_EQ(library.GetLoadCount(), 1);
    // A later call returns the same entry without loading again.
    EXPECT_EQ(library.GetEntry(), entries[0]);
    EXPECT_EQ(library.GetLoadCount(), 1);
}

TEST(CommsLibraryTest, BindsTheLibraryBesideTheSystemOnFirstUse) {
    // Cleared so the default library location is used.
    unsetenv("PDCORE_COMMS_LIBRARY");
    const ICommsLibrary& library = GetCommsLibrary();
    EXPECT_TRUE(IsCommsLibraryBound());
    EXPECT_EQ(library.GetInterfaceVersion(), kCommsInterfaceVersion);
    // A second call returns the same object, not a new binding.
    EXPECT_EQ(&GetCommsLibrary(), &library);
}

TEST(CommsLibraryTest, CallerOfTheFirstCallGetsTheLoadFailure) {
    // Under CTest each test runs in a process of its own, so this binding is the process's first.
    if (IsCommsLibraryBound()) GTEST_SKIP() << "the library is already bound in this process";
    // Points the binding at a file that cannot exist, so the first comms use, the HTTP download,
    // must pass the load failure to its caller.
    setenv("PDCORE_COMMS_LIBRARY", "/nonexistent/libpdcomsQV.so.0", 1);
    KHttp http(CKString("127.0.0.1"));
    ByteBuffer content;
    EXPECT_THROW(http.DownloadHttpContent("/", content), ExceptionDelayLoadDllLoadFailure);
    // EXPECT_THROW does not end the test, so the variable is always cleared again.
    unsetenv("PDCORE_COMMS_LIBRARY");
}

}  // namespace
}  // namespace pdcore
