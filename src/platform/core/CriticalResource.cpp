/*
 * Gives every lock with the same name one process-wide recursive mutex by looking names up in a
 * shared registry, while unnamed locks get a private mutex. OwnedCriticalResource enters a lock
 * when it is built and leaves it when it is destroyed.
 */
#include "pdcore/platform/core/CriticalResource.h"

#include <map>

namespace pdcore {
namespace {

std::shared_ptr<std::recursive_mutex> NamedMutex(const CKString& name) {
    static std::mutex registryMutex;
    static std::map<CKString, std::shared_ptr<std::recursive_mutex>> registry;
    std::lock_guard lock(registryMutex);
    // Names are compared byte for byte, so names that differ only in case get separate mutexes,
    // and no entry is ever removed.
    auto& slot = registry[name];
    if (!slot) slot = std::make_shared<std::recursive_mutex>();
    return slot;
}

}  // namespace

CriticalResource::CriticalResource() : m_mutex(std::make_shared<std::recursive_mutex>()) {}

CriticalResource::CriticalResource(const CKString& name)
    : m_name(name), m_mutex(name.IsEmpty() ? std::make_shared<std::recursive_mutex>() : NamedMutex(name)) {}

void CriticalResource::Enter() {
    m_mutex->lock();
}
bool CriticalResource::TryEnter() {
    return m_mutex->try_lock();
}
void CriticalResource::Leave() {
    m_mutex->unlock();
}

OwnedCriticalResource::OwnedCriticalResource(CriticalResource& resource) : m_resource(resource) {
    m_resource.Enter();
}

// m_named is declared before m_resource, so it is built before the reference binds to it.
OwnedCriticalResource::OwnedCriticalResource(const CKString& name) : m_named(name), m_resource(m_named) {
    m_resource.Enter();
}

OwnedCriticalResource::~OwnedCriticalResource() {
    m_resource.Leave();
}

}  // namespace pdcore
