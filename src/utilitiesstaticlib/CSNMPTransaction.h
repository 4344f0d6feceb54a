#pragma once

#include <memory>

#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/SimpleOID.h"

namespace pdcore {

class ISnmpSession;

// SNMP requests to one device. Nothing is sent before initialize; every Execute call returns
// an SnmpStatus that the caller tests before reading the results. The first initialize binds
// the communications library (and may raise ExceptionDelayLoadDllLoadFailure).
class CSNMPTransaction {
public:
    explicit CSNMPTransaction(CommsSettings settings = CommsSettings());
    ~CSNMPTransaction();
    CSNMPTransaction(CSNMPTransaction&&) noexcept;
    CSNMPTransaction& operator=(CSNMPTransaction&&) noexcept;

    // Names the device: a host name or numeric address, and a port text (empty: the
    // settings' port). True when the device can be queried: the address resolves and a
    // session is open. Nothing is sent yet.
    bool initialize(const char* host, const char* port);
    bool IsInitialized() const noexcept { return m_session != nullptr; }

    int ExecuteOneOID(SimpleOID& oid);
    int ExecuteMultOID(CSimpleOIDList& list);
    // oid names the starting point; on success it holds the next object and its value.
    int ExecuteGetNextOID(SimpleOID& oid);
    // Every object below prefix, in order, appended to list; bounded by the settings.
    int ExecuteWalk(const CKString& prefix, CSimpleOIDList& list);

    const CommsSettings& GetSettings() const noexcept { return m_settings; }

private:
    CommsSettings m_settings;
    std::unique_ptr<ISnmpSession> m_session;
};

}  // namespace pdcore
