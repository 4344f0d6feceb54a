#pragma once

#include <memory>
#include <string>

#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore::comms {

// An SNMP session over net-snmp's single-session interface (safe to use from one thread at a
// time; separate sessions may run on separate threads).
class NetSnmpSession : public ISnmpSession {
public:
    // nullptr when the host is not a plain host name or address, does not resolve, or the
    // security settings are incomplete.
    static std::unique_ptr<NetSnmpSession> Open(const CommsSettings& settings, const std::string& host,
                                                unsigned short port);
    ~NetSnmpSession() override;
    NetSnmpSession(const NetSnmpSession&) = delete;
    NetSnmpSession& operator=(const NetSnmpSession&) = delete;

    int Get(CSimpleOIDList& list) override;
    int GetNext(SimpleOID& oid) override;

private:
    NetSnmpSession(const CommsSettings& settings, void* handle) : m_settings(settings), m_handle(handle) {}
    int GetChunk(CSimpleOIDList& list, std::size_t first, std::size_t count);

    CommsSettings m_settings;
    void* m_handle;
};

// True for a host name, an IPv4 address or an IPv6 address (optionally in brackets): the
// only texts handed to the transport, so that a device address cannot pick another transport.
bool IsPlainHost(const std::string& host);

}  // namespace pdcore::comms
