/*
 * Loads a shared library on demand and returns the address of one exported symbol. GetEntry uses
 * double-checked locking: an acquire load of the cached entry, then the lock, then a second check,
 * so Load runs only while nothing is cached. A throw from Load leaves the cache null, so the next
 * call tries again. Load tries a file beside this module before the loader's search path.
 */
#include "pdcore/utilitiesstaticlib/DelayLoadedLibrary.h"

#include <dlfcn.h>

#include <filesystem>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// The folder this library was loaded from: the communications library is installed beside it.
std::filesystem::path OwnFolder() {
    Dl_info info{};
    // dladdr on one of this module's own functions gives the file this code lives in. On failure
    // the empty path makes Load skip the beside attempt.
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr) return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

}  // namespace

DelayLoadedLibrary::DelayLoadedLibrary(std::string libraryName, std::string entryName)
    : m_libraryName(std::move(libraryName)), m_entryName(std::move(entryName)) {}

void* DelayLoadedLibrary::GetEntry() {
    if (void* entry = m_entry.load(std::memory_order_acquire)) return entry;
    OwnedCriticalResource guard(m_lock);
    // Another thread may have finished loading while this one waited for the lock.
    if (void* entry = m_entry.load(std::memory_order_acquire)) return entry;
    void* entry = Load();
    m_entry.store(entry, std::memory_order_release);
    return entry;
}

void* DelayLoadedLibrary::Load() {
    void* handle = nullptr;
    std::string error;
    // Only a bare file name is tried beside this module; a name containing '/' goes straight to
    // dlopen.
    if (m_libraryName.find('/') == std::string::npos) {
        const std::filesystem::path beside = OwnFolder() / m_libraryName;
        // An empty parent path means OwnFolder found nothing.
        if (!beside.parent_path().empty() && std::filesystem::exists(beside)) {
            handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr && dlerror() != nullptr) error = "cannot load " + beside.string();
        }
    }
    // Falls back to the loader's search path; a failure here replaces any message from the beside
    // attempt.
    if (handle == nullptr) {
        handle = dlopen(m_libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            error = reason != nullptr ? reason : "unknown reason";
        }
    }
    if (handle == nullptr) {
        PDCORE_THROW(ExceptionDelayLoadDllLoadFailure,
                     KavonUtilities::SafeFormatString("cannot load %s: %s", m_libraryName.c_str(), error.c_str()));
    }
    // Counted before the symbol lookup, so an open whose entry is missing is still counted.
    ++m_loadCount;
    // Clears any pending loader error before dlsym.
    dlerror();
    void* entry = dlsym(handle, m_entryName.c_str());
    if (entry == nullptr) {
        dlclose(handle);
        PDCORE_THROW(
            ExceptionDelayLoadDllLoadFailure,
            KavonUtilities::SafeFormatString("%s has no entry %s", m_libraryName.c_str(), m_entryName.c_str()));
    }
    return entry;
}

}  // namespace pdcore
