/*
 * Builds library exceptions that record where they were raised and a snapshot of the thread's
 * context trail, and runs an optional process-wide debug hook before each throw. The hook is
 * stored behind a mutex. AnnounceThrow asks it through AllowForExceptionDebug, raises SIGTRAP when
 * it agrees and a tracer is attached, and then logs the throw.
 */
#include "pdcore/platform/core/KavonException.h"

#include <csignal>
#include <fstream>
#include <mutex>
#include <string>

#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {
namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

KavonException::DebugHook& Hook() {
    static KavonException::DebugHook hook;
    return hook;
}

// Linux names a tracing process in the TracerPid line of /proc/self/status. A value of 0 means
// none, and a missing file or line also counts as none.
bool IsDebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
    }
    return false;
}

}  // namespace

KavonException::KavonException(const char* className, CKString message, const char* sourceFile, int line,
                               const char* functionName, const ExecutionContextStack& stack)
    : m_className(className),
      m_message(std::move(message)),
      m_sourceFile(sourceFile),
      m_line(line),
      m_functionName(functionName),
      m_contextTrail(stack.GetTrail()) {}

CKString KavonException::GetFullDisplayString() const {
    CKString text = KavonUtilities::SafeFormatString("%s: %s\n  raised in %s (%s:%d)", m_className, m_message.c_str(),
                                                     m_functionName.c_str(), m_sourceFile.c_str(), m_line);
    // Each step is added as "\n  during " followed by that step's display string.
    for (const auto& step : m_contextTrail) text += "\n  during " + step;
    return text;
}

bool KavonException::AllowForExceptionDebug(const char* className, const CKString& message, const char* sourceFile,
                                            int line, const char* functionName, const ExecutionContextStack& stack) {
    // The hook is copied under the lock and called outside it, so a hook may call
    // SetExceptionDebugHook without deadlocking on the non-recursive mutex.
    DebugHook hook;
    {
        std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    return hook && hook(className, message, sourceFile, line, functionName, stack);
}

KavonException::DebugHook KavonException::SetExceptionDebugHook(DebugHook hook) {
    std::lock_guard lock(HookMutex());
    // After the swap, hook holds the previous hook, which is returned.
    std::swap(Hook(), hook);
    return hook;
}

void KavonException::AnnounceThrow(const char* className, const CKString& message, const char* sourceFile, int line,
                                   const char* functionName, const ExecutionContextStack& stack) {
    if (AllowForExceptionDebug(className, message, sourceFile, line, functionName, stack) && IsDebuggerAttached()) {
        std::raise(SIGTRAP);
    }
    // Logged for every throw, whether or not the hook asked for a break.
    PDCORE_LOG_DEBUG("*Throwing* %s: %s", className, message.c_str());
}

}  // namespace pdcore
