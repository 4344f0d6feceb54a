#pragma once

#include <memory>
#include <mutex>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A named lock, re-entrant within a thread. Every CriticalResource built with the same
// name shares one lock across the whole process; an unnamed one has a lock of its own.
class CriticalResource {
public:
    CriticalResource();
    explicit CriticalResource(const CKString& name);

    void Enter();
    bool TryEnter();
    void Leave();
    const CKString& GetName() const noexcept { return m_name; }

private:
    CKString m_name;
    std::shared_ptr<std::recursive_mutex> m_mutex;
};

// Holds a critical resource for its own lifetime.
class OwnedCriticalResource {
public:
    explicit OwnedCriticalResource(CriticalResource& resource);
    explicit OwnedCriticalResource(const CKString& name);
    ~OwnedCriticalResource();
    OwnedCriticalResource(const OwnedCriticalResource&) = delete;
    OwnedCriticalResource& operator=(const OwnedCriticalResource&) = delete;

private:
    CriticalResource m_named;  // used when constructed from a name
    CriticalResource& m_resource;
};

}  // namespace pdcore
