#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/PerThreadStorageKeeper.h"

#include <algorithm>

#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"

namespace pdcore {

PerThreadStorageKeeper::PerThreadStorageKeeper() {
    KeepCallingThreadStorage();
}

PerThreadStorageKeeper::~PerThreadStorageKeeper() = default;

void PerThreadStorageKeeper::KeepCallingThreadStorage() {
    const CoreDllPerThreadStorage* mine = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectPtr();
    if (mine == nullptr) return;
    // A kept object cannot be freed, so its address cannot be reused by another thread's one.
    if (std::any_of(m_kept.begin(), m_kept.end(), [mine](const auto& kept) { return kept.get() == mine; })) return;
    if (auto shared = CoreDllPerThreadStorage::GetSharedCoreDllPerThreadStorageObject()) {
        m_kept.push_back(std::move(shared));
    }
}

}  // namespace pdcore
