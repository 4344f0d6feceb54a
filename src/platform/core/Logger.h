#pragma once

#include <functional>
#include <string>

namespace pdcore {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3, Trace = 4 };

// Process-wide diagnostic log. The level comes from PDCORE_LOG_LEVEL
// (error, warning, info, debug, trace; default warning) and the destination from
// PDCORE_LOG_FILE (default standard error). Tests may install a sink instead.
class Logger {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static bool IsEnabled(LogLevel level) noexcept;
    static void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void Write(LogLevel level, const std::string& line);

    static void SetLevel(LogLevel level) noexcept;
    static LogLevel GetLevel() noexcept;
    // Replaces the destination; an empty sink restores the configured one. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static const char* LevelName(LogLevel level) noexcept;
};

}  // namespace pdcore

#define PDCORE_LOG(level, ...)                         \
    do {                                               \
        if (::pdcore::Logger::IsEnabled(level)) {      \
            ::pdcore::Logger::Log(level, __VA_ARGS__); \
        }                                              \
    } while (false)
#define PDCORE_LOG_ERROR(...) PDCORE_LOG(::pdcore::LogLevel::Error, __VA_ARGS__)
#define PDCORE_LOG_WARNING(...) PDCORE_LOG(::pdcore::LogLevel::Warning, __VA_ARGS__)
#define PDCORE_LOG_INFO(...) PDCORE_LOG(::pdcore::LogLevel::Info, __VA_ARGS__)
#define PDCORE_LOG_DEBUG(...) PDCORE_LOG(::pdcore::LogLevel::Debug, __VA_ARGS__)
#define PDCORE_LOG_TRACE(...) PDCORE_LOG(::pdcore::LogLevel::Trace, __VA_ARGS__)
