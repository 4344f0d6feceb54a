#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pdcore/datamodel/attributes/FeatureId.h"

namespace pdcore {

class FeatureDictionary;
class ValueDictionary;
class CapabilityDictionary;

// Each thread's own feature, value and capability dictionaries, created on first use. A thread
// that ends lets go of its object; the object is freed then unless a data model built on that
// thread still shares it (identifiers cache pointers into the dictionaries). Unloading the
// library lets go of every object, after which no thread gets one any more.
class CoreDllPerThreadStorage {
public:
    CoreDllPerThreadStorage();
    ~CoreDllPerThreadStorage();
    CoreDllPerThreadStorage(const CoreDllPerThreadStorage&) = delete;
    CoreDllPerThreadStorage& operator=(const CoreDllPerThreadStorage&) = delete;

    FeatureDictionary& GetFeatureDictionary();
    ValueDictionary& GetValueDictionary();
    CapabilityDictionary& GetCapabilityDictionary();
    const FeatureId& GetRootFeatureId() const noexcept { return m_rootFeature; }

    // The calling thread's object, created on first use; null once the library has unloaded.
    static CoreDllPerThreadStorage* GetCoreDllPerThreadStorageObjectPtr();
    // The same, as a reference; after unloading it throws ExceptionOperatingSystemFailure.
    static CoreDllPerThreadStorage& GetCoreDllPerThreadStorageObject();
    // Shared ownership of the calling thread's object (created on first use), for what must stay
    // readable after the thread has ended; null once the library has unloaded.
    static std::shared_ptr<CoreDllPerThreadStorage> GetSharedCoreDllPerThreadStorageObject();
    // How many live threads hold an object now.
    static std::size_t GetNumberOfLiveObjects();
    // Frees every object and refuses new ones; run when the library unloads.
    static void ReleaseAll();

private:
    std::unique_ptr<FeatureDictionary> m_featureDictionary;
    std::unique_ptr<ValueDictionary> m_valueDictionary;
    std::unique_ptr<CapabilityDictionary> m_capabilityDictionary;
    const FeatureId m_rootFeature{DataModelIds::FEATURE_ROOT};
    std::array<std::uintptr_t, 4> m_cache{};
};

}  // namespace pdcore
