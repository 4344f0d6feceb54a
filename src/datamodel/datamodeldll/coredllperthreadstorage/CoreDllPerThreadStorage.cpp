#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"

#include <atomic>
#include <mutex>
#include <new>
#include <set>

#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {
namespace {

// Set once the library has unloaded; trivially destructible, so it outlives every other static.
std::atomic<bool> g_released{false};

struct Registry {
    std::mutex mutex;
    std::set<CoreDllPerThreadStorage*> objects;

    void ReleaseAll() {
        std::lock_guard lock(mutex);
        for (CoreDllPerThreadStorage* object : objects) delete object;
        objects.clear();
        g_released = true;
    }
    ~Registry() { ReleaseAll(); }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

// The thread's slot: frees the thread's object when the thread ends.
struct Slot {
    CoreDllPerThreadStorage* object = nullptr;

    ~Slot() {
        if (object == nullptr || g_released) return;
        Registry& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        if (registry.objects.erase(object) != 0) delete object;
        object = nullptr;
    }
};

thread_local Slot t_slot;

}  // namespace

CoreDllPerThreadStorage::CoreDllPerThreadStorage() = default;
CoreDllPerThreadStorage::~CoreDllPerThreadStorage() = default;

FeatureDictionary& CoreDllPerThreadStorage::GetFeatureDictionary() {
    if (!m_featureDictionary) m_featureDictionary = std::make_unique<FeatureDictionary>();
    return *m_featureDictionary;
}

ValueDictionary& CoreDllPerThreadStorage::GetValueDictionary() {
    if (!m_valueDictionary) m_valueDictionary = std::make_unique<ValueDictionary>();
    return *m_valueDictionary;
}

CapabilityDictionary& CoreDllPerThreadStorage::GetCapabilityDictionary() {
    if (!m_capabilityDictionary) m_capabilityDictionary = std::make_unique<CapabilityDictionary>();
    return *m_capabilityDictionary;
}

CoreDllPerThreadStorage* CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectPtr() {
    if (g_released) return nullptr;
    if (t_slot.object != nullptr) return t_slot.object;
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (g_released) return nullptr;
    auto* object = new (std::nothrow) CoreDllPerThreadStorage();
    if (object == nullptr) {
        PDCORE_THROW_FROM(ExceptionOutOfMemory, "CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject",
                          CKString("cannot allocate the thread's dictionaries"));
    }
    registry.objects.insert(object);
    t_slot.object = object;
    return object;
}

CoreDllPerThreadStorage& CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject() {
    CoreDllPerThreadStorage* object = GetCoreDllPerThreadStorageObjectPtr();
    if (object == nullptr) {
        PDCORE_THROW_FROM(ExceptionOperatingSystemFailure, "CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject",
                          CKString("the library has been unloaded"));
    }
    return *object;
}

std::size_t CoreDllPerThreadStorage::GetNumberOfLiveObjects() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.objects.size();
}

void CoreDllPerThreadStorage::ReleaseAll() {
    GetRegistry().ReleaseAll();
}

}  // namespace pdcore
