#include "pdcore/platform/xml/XmlLibrary.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "pdcore/platform/core/Logger.h"

namespace pdcore {
namespace {

thread_local XmlExternalLoadGuard* t_currentGuard = nullptr;
xmlExternalEntityLoader g_previousLoader = nullptr;

xmlParserInputPtr GuardedEntityLoader(const char* url, const char* id, xmlParserCtxtPtr context) {
    if (XmlExternalLoadGuard* guard = XmlExternalLoadGuard::Current()) {
        std::string resource = url != nullptr ? url : (id != nullptr ? id : "");
        PDCORE_LOG_WARNING("Refused to load external XML resource '%s'", resource.c_str());
        guard->NoteRefused(std::move(resource));
        return nullptr;
    }
    return g_previousLoader != nullptr ? g_previousLoader(url, id, context) : nullptr;
}

// libxml2 writes diagnostics that no parser context collects (serialisation, tree operations,
// code outside our parsers) to standard error unless told otherwise; they go to the log here.
// Generic messages arrive in pieces and are logged a line at a time.
thread_local std::string t_pendingGenericText;

void LogGenericError(void* /*data*/, const char* format, ...) {
    char piece[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(piece, sizeof piece, format, arguments);
    va_end(arguments);
    t_pendingGenericText += piece;
    for (std::size_t end = t_pendingGenericText.find('\n'); end != std::string::npos;
         end = t_pendingGenericText.find('\n')) {
        const std::string line = t_pendingGenericText.substr(0, end);
        t_pendingGenericText.erase(0, end + 1);
        if (!line.empty()) PDCORE_LOG_WARNING("libxml2: %s", line.c_str());
    }
}

void LogStructuredError(void* /*data*/, xmlErrorPtr error) {
    if (error == nullptr) return;
    std::string message = error->message != nullptr ? error->message : "unknown error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    const LogLevel level = error->level == XML_ERR_WARNING ? LogLevel::Debug : LogLevel::Warning;
    if (error->line > 0) {
        PDCORE_LOG(level, "libxml2 (line %d): %s", error->line, message.c_str());
    } else {
        PDCORE_LOG(level, "libxml2: %s", message.c_str());
    }
}

}  // namespace

void EnsureXmlLibraryInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // libxml2 of this generation has no per-context loader, so one process-wide loader
        // consults the calling thread's guard instead.
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(GuardedEntityLoader);
        // Threads that first touch libxml2 from now on start with these handlers.
        xmlThrDefSetGenericErrorFunc(nullptr, LogGenericError);
        xmlThrDefSetStructuredErrorFunc(nullptr, LogStructuredError);
    });
    // Each thread has its own handlers; one that used libxml2 before keeps its old ones.
    thread_local bool routed = false;
    if (!routed) {
        xmlSetGenericErrorFunc(nullptr, LogGenericError);
        xmlSetStructuredErrorFunc(nullptr, LogStructuredError);
        routed = true;
    }
}

XmlExternalLoadGuard::XmlExternalLoadGuard() : m_previous(t_currentGuard) {
    t_currentGuard = this;
}

XmlExternalLoadGuard::~XmlExternalLoadGuard() {
    t_currentGuard = m_previous;
}

XmlExternalLoadGuard* XmlExternalLoadGuard::Current() noexcept {
    return t_currentGuard;
}

}  // namespace pdcore
