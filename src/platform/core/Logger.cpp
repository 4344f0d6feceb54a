/*
 * Process-wide logger built around one lazily created LoggerState. That state holds the level, an
 * optional sink and an optional append-mode file, all read from the environment on first use. Log
 * formats printf-style text and hands it to Write. Write checks the level again, then sends the
 * line to the sink when one is set, and otherwise to the file or standard error. The level is an
 * atomic read without the lock; the sink and the output are used only under the mutex.
 */
#include "pdcore/platform/core/Logger.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

LogLevel LevelFromEnvironment() {
    const char* text = std::getenv("PDCORE_LOG_LEVEL");
    if (text == nullptr) return LogLevel::Warning;
    // The array order matches the LogLevel values 0 to 4, so the index is the level. The
    // comparison ignores case, so "DEBUG" gives Debug (3); unrecognised text falls back to
    // Warning.
    static constexpr const char* names[] = {"error", "warning", "info", "debug", "trace"};
    for (int i = 0; i < 5; ++i) {
        if (strcasecmp(text, names[i]) == 0) return static_cast<LogLevel>(i);
    }
    return LogLevel::Warning;
}

struct LoggerState {
    std::mutex mutex;
    std::atomic<int> level{static_cast<int>(LevelFromEnvironment())};
    Logger::Sink sink;
    std::FILE* file = nullptr;

    LoggerState() {
        if (const char* path = std::getenv("PDCORE_LOG_FILE"); path != nullptr && *path != '\0') {
            file = std::fopen(path, "a");
        }
    }
    ~LoggerState() {
        if (file != nullptr) std::fclose(file);
    }
};

LoggerState& State() {
    static LoggerState state;
    return state;
}

}  // namespace

bool Logger::IsEnabled(LogLevel level) noexcept {
    // Lower values are more severe: with the level at Info (2), Debug (3) is off and Error (0) is
    // on.
    return static_cast<int>(level) <= State().level.load(std::memory_order_relaxed);
}

void Logger::SetLevel(LogLevel level) noexcept {
    State().level = static_cast<int>(level);
}

LogLevel Logger::GetLevel() noexcept {
    return static_cast<LogLevel>(State().level.load());
}

const char* Logger::LevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Trace:
            return "trace";
    }
    return "unknown";
}

Logger::Sink Logger::SetSink(Sink sink) {
    LoggerState& state = State();
    std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

void Logger::Log(LogLevel level, const char* format, ...) {
    if (!IsEnabled(level)) return;
    va_list args;
    va_start(args, format);
    std::string line = KavonUtilities::VFormat(format, args);
    va_end(args);
    Write(level, line);
}

void Logger::Write(LogLevel level, const std::string& line) {
    if (!IsEnabled(level)) return;
    LoggerState& state = State();
    std::lock_guard lock(state.mutex);
    // The sink runs with the mutex held, so lines never interleave, and it must not log through
    // Logger itself.
    if (state.sink) {
        state.sink(level, line);
        return;
    }
    std::FILE* out = state.file != nullptr ? state.file : stderr;
    std::fprintf(out, "pdcore[%s] %s\n", LevelName(level), line.c_str());
    std::fflush(out);
}

}  // namespace pdcore
