#pragma once

#include <string>
#include <vector>

namespace pdcore {

// Prepares libxml2 once per process: initialises the parser, installs the loader that keeps
// our parses from fetching external resources, and sends libxml2's own diagnostics to the
// library's log instead of standard error (for the calling thread and threads started later).
// Call it on every thread before using libxml2. Never cleans the library up again, since
// other code in the process may still use it.
void EnsureXmlLibraryInitialized();

// While one lives on a thread, every external resource libxml2 asks for on that thread is
// refused (entities, DTD subsets, parameter entities) and its name recorded. Threads
// outside such a scope keep whatever loader was installed before ours.
class XmlExternalLoadGuard {
public:
    XmlExternalLoadGuard();
    ~XmlExternalLoadGuard();
    XmlExternalLoadGuard(const XmlExternalLoadGuard&) = delete;
    XmlExternalLoadGuard& operator=(const XmlExternalLoadGuard&) = delete;

    const std::vector<std::string>& GetRefused() const noexcept { return m_refused; }
    void NoteRefused(std::string resource) { m_refused.push_back(std::move(resource)); }

    // The innermost guard of the calling thread, or null.
    static XmlExternalLoadGuard* Current() noexcept;

private:
    XmlExternalLoadGuard* m_previous;
    std::vector<std::string> m_refused;
};

}  // namespace pdcore
