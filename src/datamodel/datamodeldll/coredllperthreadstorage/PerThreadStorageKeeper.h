#pragma once

#include <memory>
#include <vector>

namespace pdcore {

class CoreDllPerThreadStorage;

// Shares ownership of the per-thread dictionaries that an object's identifiers point into, so
// that the object stays readable after the threads that built or changed it have ended.
class PerThreadStorageKeeper {
public:
    // Keeps the constructing thread's dictionaries.
    PerThreadStorageKeeper();
    ~PerThreadStorageKeeper();
    PerThreadStorageKeeper(const PerThreadStorageKeeper&) = delete;
    PerThreadStorageKeeper& operator=(const PerThreadStorageKeeper&) = delete;

    // Keeps the calling thread's dictionaries too; cheap when they are kept already.
    void KeepCallingThreadStorage();
    std::size_t GetNumberOfKeptStorages() const noexcept { return m_kept.size(); }

private:
    std::vector<std::shared_ptr<CoreDllPerThreadStorage>> m_kept;
};

}  // namespace pdcore
