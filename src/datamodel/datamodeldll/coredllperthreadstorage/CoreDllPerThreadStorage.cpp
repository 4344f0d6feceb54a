/*
 * Gives each thread its own feature, value and capability dictionaries, built on first request. A
 * process-wide registry owns each thread's object through a shared_ptr and a thread_local slot
 * holds the raw pointer; when the thread ends, the slot drops the registry's reference, so the
 * object lives on only while a data model still shares it. ReleaseAll, or the registry's own
 * destruction, empties the registry and sets g_released, after which lookups return null or throw
 * and ending threads leave the registry alone.
 */
#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"

#include <atomic>
#include <map>
#include <mutex>
#include <new>

#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {
namespace {

// Set once the library has unloaded; trivially destructible, so it outlives every other static.
std::atomic<bool> g_released{false};

// The objects of the threads that are alive. A data model built on a thread shares ownership of
// that thread's object, so the object outlives the thread for as long as the model needs it.
struct Registry {
    using Objects = std::map<CoreDllPerThreadStorage*, std::shared_ptr<CoreDllPerThreadStorage>>;
    std::mutex mutex;
    Objects objects;

    void ReleaseAll() {
        Objects released;  // destroyed after the lock is let go
        std::lock_guard lock(mutex);
        released.swap(objects);
        // Set under the lock, so a lookup that rechecks the flag after locking cannot add an
        // object once the registry has been emptied.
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
        // Once released, the registry may already be destroyed, so it is not touched.
        if (object == nullptr || g_released) return;
        std::shared_ptr<CoreDllPerThreadStorage> released;  // freed outside the lock, unless shared
        {
            Registry& registry = GetRegistry();
            std::lock_guard lock(registry.mutex);
            if (const auto found = registry.objects.find(object); found != registry.objects.end()) {
                released = std::move(found->second);
                registry.objects.erase(found);
            }
        }
        object = nullptr;
    }
};

// Destroyed when its thread exits, which runs ~Slot and drops the registry's reference.
thread_local Slot t_slot;

}  // namespace

CoreDllPerThreadStorage::CoreDllPerThreadStorage() = default;
CoreDllPerThreadStorage::~CoreDllPerThreadStorage() = default;

// Each dictionary is created on first request and lives as long as this object.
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

// A thread that already has an object gets it without taking the lock.
CoreDllPerThreadStorage* CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectPtr() {
    if (g_released) return nullptr;
    if (t_slot.object != nullptr) return t_slot.object;
    return GetSharedCoreDllPerThreadStorageObject().get();
}

std::shared_ptr<CoreDllPerThreadStorage> CoreDllPerThreadStorage::GetSharedCoreDllPerThreadStorageObject() {
    if (g_released) return nullptr;
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Checked again under the lock, since ReleaseAll may have run between the first check and
    // locking.
    if (g_released) return nullptr;
    // The slot's object is returned only while the registry still holds it; otherwise a new object
    // takes its place in the slot.
    if (t_slot.object != nullptr) {
        if (const auto found = registry.objects.find(t_slot.object); found != registry.objects.end()) {
            return found->second;
        }
    }
    // nothrow new, so an allocation failure is reported as the library's ExceptionOutOfMemory.
    std::shared_ptr<CoreDllPerThreadStorage> object(new (std::nothrow) CoreDllPerThreadStorage());
    if (!object) {
        PDCORE_THROW_FROM(ExceptionOutOfMemory, "CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject",
                          CKString("cannot allocate the thread's dictionaries"));
    }
    registry.objects.emplace(object.get(), object);
    t_slot.object = object.get();
    return object;
}

// Unlike the pointer form, this throws once the library has been released instead of returning
// null.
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
