#pragma once

#include <atomic>
#include <string>

#include "pdcore/platform/core/CriticalResource.h"

namespace pdcore {

// A shared library bound on first use: the first call to GetEntry loads the library and
// resolves its entry under a lock; the entry is remembered and later calls return it without
// locking. A library or entry that cannot be found raises ExceptionDelayLoadDllLoadFailure to
// the caller of that call; the next call tries again.
class DelayLoadedLibrary {
public:
    // libraryName is a file name searched beside this library and then on the loader's path,
    // or a path.
    DelayLoadedLibrary(std::string libraryName, std::string entryName);
    // The library stays loaded: objects it made may outlive this binding.
    ~DelayLoadedLibrary() = default;
    DelayLoadedLibrary(const DelayLoadedLibrary&) = delete;
    DelayLoadedLibrary& operator=(const DelayLoadedLibrary&) = delete;

    void* GetEntry();
    bool IsLoaded() const noexcept { return m_entry.load(std::memory_order_acquire) != nullptr; }
    const std::string& GetLibraryName() const noexcept { return m_libraryName; }
    // How many times the library was actually opened (1 after any number of calls).
    int GetLoadCount() const noexcept { return m_loadCount.load(); }

private:
    void* Load();

    std::string m_libraryName;
    std::string m_entryName;
    CriticalResource m_lock;
    std::atomic<void*> m_entry{nullptr};
    std::atomic<int> m_loadCount{0};
};

}  // namespace pdcore
