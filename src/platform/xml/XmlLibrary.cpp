#include "pdcore/platform/xml/XmlLibrary.h"

#include <libxml/parser.h>

#include <mutex>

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

}  // namespace

void EnsureXmlLibraryInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // libxml2 of this generation has no per-context loader, so one process-wide loader
        // consults the calling thread's guard instead.
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(GuardedEntityLoader);
    });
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
