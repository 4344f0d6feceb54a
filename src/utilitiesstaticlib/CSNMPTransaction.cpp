/*
 * Wraps one SNMP session from the communications library. initialize checks the host and port and
 * opens the session, and the Execute calls forward get and get-next requests to it. ExecuteWalk
 * builds a subtree walk out of repeated get-next calls. Without a session, each call marks its
 * objects failed with the not-initialized status instead of sending anything.
 */
#include "pdcore/utilitiesstaticlib/CSNMPTransaction.h"

#include <charconv>
#include <cstring>
#include <string>

#include "pdcore/utilitiesstaticlib/CommsLibrary.h"

namespace pdcore {
namespace {

// True only for objects strictly inside prefix: "1.2.30" is not below "1.2.3" because the next
// character must be a dot, and "1.2.3" is not below itself.
bool IsBelow(const CKString& oid, const std::string& prefix) {
    const std::string& text = oid.GetAsMultiByte();
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 && text[prefix.size()] == '.';
}

}  // namespace

CSNMPTransaction::CSNMPTransaction(CommsSettings settings) : m_settings(std::move(settings)) {}
CSNMPTransaction::~CSNMPTransaction() = default;
CSNMPTransaction::CSNMPTransaction(CSNMPTransaction&&) noexcept = default;
CSNMPTransaction& CSNMPTransaction::operator=(CSNMPTransaction&&) noexcept = default;

bool CSNMPTransaction::initialize(const char* host, const char* port) {
    // The old session is dropped first, so a failed initialize leaves the transaction
    // uninitialized.
    m_session.reset();
    if (host == nullptr || *host == '\0') return false;
    unsigned short portNumber = m_settings.snmpPort;
    if (port != nullptr && *port != '\0') {
        const char* end = port + std::strlen(port);
        unsigned value = 0;
        const auto [last, error] = std::from_chars(port, end, value);
        // The whole port text must be a decimal number from 1 to 65535, so "80x", "0", "-1" and
        // "70000" all fail.
        if (error != std::errc() || last != end || value == 0 || value > 65535) return false;
        portNumber = static_cast<unsigned short>(value);
    }
    m_session = GetCommsLibrary().OpenSnmpSession(m_settings, host, portNumber);
    return m_session != nullptr;
}

int CSNMPTransaction::ExecuteOneOID(SimpleOID& oid) {
    CSimpleOIDList list;
    list.AddItem(oid);
    const int status = ExecuteMultOID(list);
    // The answered object is copied back, so the caller sees either its value or its failure.
    oid = list[0];
    return status;
}

int CSNMPTransaction::ExecuteMultOID(CSimpleOIDList& list) {
    if (!m_session) {
        for (auto& item : list) item.SetFailure(SNMP_STATUS_NOT_INITIALIZED);
        return SNMP_STATUS_NOT_INITIALIZED;
    }
    return m_session->Get(list);
}

int CSNMPTransaction::ExecuteGetNextOID(SimpleOID& oid) {
    if (!m_session) {
        oid.SetFailure(SNMP_STATUS_NOT_INITIALIZED);
        return SNMP_STATUS_NOT_INITIALIZED;
    }
    return m_session->GetNext(oid);
}

int CSNMPTransaction::ExecuteWalk(const CKString& prefix, CSimpleOIDList& list) {
    std::string root = prefix.GetAsMultiByte();
    // A leading dot is stripped so that IsBelow compares against the prefix without it.
    if (!root.empty() && root.front() == '.') root.erase(0, 1);
    SimpleOID cursor{CKString(root)};
    for (std::size_t count = 0;; ++count) {
        const int status = ExecuteGetNextOID(cursor);
        // Running past the end of the MIB or reaching an unknown name ends the walk as a success
        // with whatever was gathered.
        if (status == SNMP_STATUS_END_OF_MIB || status == SNMP_STATUS_NO_SUCH_NAME) return SNMP_STATUS_OK;
        if (status != SNMP_STATUS_OK) return status;
        if (!IsBelow(cursor.GetOID(), root)) return SNMP_STATUS_OK;
        // The session refuses answers that do not move forward, so a walk always ends; this
        // bounds how much a device can make us collect.
        if (count >= m_settings.maxWalkEntries) return SNMP_STATUS_MALFORMED;
        list.AddItem(cursor);
    }
}

}  // namespace pdcore
