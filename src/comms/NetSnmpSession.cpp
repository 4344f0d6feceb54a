/*
 * Opens net-snmp single-session handles to one device and runs GET and GET-NEXT requests through
 * them, filling SimpleOID items with values or per-item failure statuses. Open first checks the
 * host text, builds a udp or udp6 peer string, and configures either community (v1/v2c) or USM
 * (v3) security before opening the handle; the session then owns that handle until destruction.
 * Get splits a list into chunks of at most maxOidsPerRequest and sends each chunk through
 * GetChunk. GetNext moves one item forward by a single step so that repeated calls walk a subtree.
 * Reading of answered values is shared with the message codec through ReadVariable.
 */
#include "pdcore/comms/NetSnmpSession.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <algorithm>
#include <vector>

#include "pdcore/comms/NetSnmpLibrary.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore::comms {
namespace {

// Lets unique_ptr release a PDU with snmp_free_pdu, so every early return in this file frees
// request and response PDUs.
struct PduDeleter {
    void operator()(netsnmp_pdu* pdu) const { snmp_free_pdu(pdu); }
};
using PduPtr = std::unique_ptr<netsnmp_pdu, PduDeleter>;

// Only a timeout keeps its own status; every other transport result, such as a send error or a
// failed response, becomes a general failure.
int MapTransportStatus(int status) {
    return status == STAT_TIMEOUT ? SNMP_STATUS_TIMEOUT : SNMP_STATUS_FAILURE;
}

// Fills in the v3 fields and returns false when the settings cannot form a consistent security
// level. An empty user fails, and a privacy pass phrase without an authentication one also fails.
// The level rises step by step: noAuth, then authNoPriv once the SHA key is made, then authPriv
// once the AES key is made.
bool SetUpV3(const CommsSettings& settings, netsnmp_session& session) {
    if (settings.v3User.empty()) return false;
    session.version = SNMP_VERSION_3;
    // The session only points into the settings' strings, so those strings must outlive the
    // session being opened.
    session.securityName = const_cast<char*>(settings.v3User.c_str());
    session.securityNameLen = settings.v3User.size();
    session.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
    // With no authentication pass phrase the session stays at noAuth, but only if no privacy pass
    // phrase was given either.
    if (settings.v3AuthPassphrase.empty()) return settings.v3PrivPassphrase.empty();
    session.securityAuthProto = usmHMACSHA1AuthProtocol;
    session.securityAuthProtoLen = USM_AUTH_PROTO_SHA_LEN;
    session.securityAuthKeyLen = USM_AUTH_KU_LEN;
    auto* auth = reinterpret_cast<u_char*>(const_cast<char*>(settings.v3AuthPassphrase.data()));
    if (generate_Ku(session.securityAuthProto, session.securityAuthProtoLen, auth, settings.v3AuthPassphrase.size(),
                    session.securityAuthKey, &session.securityAuthKeyLen) != SNMPERR_SUCCESS) {
        return false;
    }
    session.securityLevel = SNMP_SEC_LEVEL_AUTHNOPRIV;
    if (settings.v3PrivPassphrase.empty()) return true;
    session.securityPrivProto = usmAESPrivProtocol;
    session.securityPrivProtoLen = USM_PRIV_PROTO_AES_LEN;
    session.securityPrivKeyLen = USM_PRIV_KU_LEN;
    auto* priv = reinterpret_cast<u_char*>(const_cast<char*>(settings.v3PrivPassphrase.data()));
    // The privacy key is derived with the authentication hash protocol (securityAuthProto), not
    // with the privacy protocol.
    if (generate_Ku(session.securityAuthProto, session.securityAuthProtoLen, priv, settings.v3PrivPassphrase.size(),
                    session.securityPrivKey, &session.securityPrivKeyLen) != SNMPERR_SUCCESS) {
        return false;
    }
    session.securityLevel = SNMP_SEC_LEVEL_AUTHPRIV;
    return true;
}

}  // namespace

bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    std::string inner = host;
    if (inner.front() == '[') {
        if (inner.back() != ']' || inner.size() < 3) return false;
        inner = inner.substr(1, inner.size() - 2);
        return inner.find_first_not_of("0123456789abcdefABCDEF:.") == std::string::npos;
    }
    if (inner.find(':') != std::string::npos) {
        return inner.find_first_not_of("0123456789abcdefABCDEF:.") == std::string::npos;
    }
    if (inner.front() == '-' || inner.front() == '.') return false;
    return inner.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
           std::string::npos;
}

std::unique_ptr<NetSnmpSession> NetSnmpSession::Open(const CommsSettings& settings, const std::string& host,
                                                     unsigned short port) {
    // Port 0 is refused along with any host that is not plain, before net-snmp is touched.
    if (!IsPlainHost(host) || port == 0) return nullptr;
    EnsureNetSnmpInitialized();
    // A colon anywhere marks IPv6. Brackets are stripped and then added back, so "[fe80::1]" and
    // "fe80::1" on port 161 both give "udp6:[fe80::1]:161".
    const bool ipv6 = host.find(':') != std::string::npos;
    std::string bare = host;
    if (bare.front() == '[') bare = bare.substr(1, bare.size() - 2);
    std::string peer = ipv6 ? "udp6:[" + bare + "]:" : "udp:" + bare + ":";
    peer += std::to_string(port);

    netsnmp_session session;
    snmp_sess_init(&session);
    session.peername = peer.data();
    // net-snmp counts its timeout in microseconds. The configured count is raised to at least 1
    // and multiplied by 1000, so a count of 0 becomes 1000. Negative retry counts become 0.
    session.timeout = static_cast<long>(std::max<long long>(settings.snmpTimeout.count(), 1)) * 1000L;
    session.retries = std::max(settings.snmpRetries, 0);
    if (settings.snmpVersion == 3) {
        if (!SetUpV3(settings, session)) {
            PDCORE_LOG_WARNING("SNMP version 3 needs a user and complete pass phrases; no session to %s", host.c_str());
            return nullptr;
        }
    } else {
        // Any version other than 1 or 3 is sent as 2c.
        session.version = settings.snmpVersion == 1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        session.community = reinterpret_cast<u_char*>(const_cast<char*>(settings.community.data()));
        session.community_len = settings.community.size();
    }
    void* handle = snmp_sess_open(&session);
    if (handle == nullptr) {
        PDCORE_LOG_INFO("cannot open an SNMP session to %s port %u", host.c_str(), static_cast<unsigned>(port));
        return nullptr;
    }
    return std::unique_ptr<NetSnmpSession>(new NetSnmpSession(settings, handle));
}

NetSnmpSession::~NetSnmpSession() {
    snmp_sess_close(m_handle);
}

// Each chunk records a status on its own items, so GetChunk's return value is not needed here. The
// overall result is the status of the first item in list order that is not OK, or OK when every
// item succeeded.
int NetSnmpSession::Get(CSimpleOIDList& list) {
    // A maxOidsPerRequest of 0 is treated as 1, which keeps the loop moving forward.
    const std::size_t chunk = std::max<std::size_t>(m_settings.maxOidsPerRequest, 1);
    for (std::size_t first = 0; first < list.GetSize(); first += chunk) {
        GetChunk(list, first, std::min(chunk, list.GetSize() - first));
    }
    for (const auto& item : list) {
        if (item.GetStatus() != SNMP_STATUS_OK) return item.GetStatus();
    }
    return SNMP_STATUS_OK;
}

// Items whose identifier does not parse are marked BAD_OID and never sent. The remaining items are
// asked for together in one request. The loop repeats only after a noSuchName answer and returns
// after any other answer.
int NetSnmpSession::GetChunk(CSimpleOIDList& list, std::size_t first, std::size_t count) {
    // Indexes into list still to be asked for; a version 1 agent names one missing object per
    // answer, which is dropped before asking again.
    std::vector<std::size_t> pending;
    for (std::size_t index = first; index < first + count; ++index) {
        SimpleOID& item = list[index];
        oid name[MAX_OID_LEN];
        std::size_t length = MAX_OID_LEN;
        if (!ParseOid(item.GetOID(), name, length)) {
            item.SetFailure(SNMP_STATUS_BAD_OID);
        } else {
            pending.push_back(index);
        }
    }
    while (!pending.empty()) {
        PduPtr request(snmp_pdu_create(SNMP_MSG_GET));
        std::vector<std::vector<oid>> names;
        for (std::size_t index : pending) {
            // Identifiers are parsed again, since they already parsed in the first pass. A copy of
            // each name is kept so the answer can be matched against it.
            oid name[MAX_OID_LEN];
            std::size_t length = MAX_OID_LEN;
            ParseOid(list[index].GetOID(), name, length);
            snmp_add_null_var(request.get(), name, length);
            names.emplace_back(name, name + length);
        }
        netsnmp_pdu* raw = nullptr;
        // The request is released because snmp_sess_synch_response takes ownership of it whether
        // or not it succeeds. Only the response is held here.
        const int status = snmp_sess_synch_response(m_handle, request.release(), &raw);
        PduPtr response(raw);
        if (status != STAT_SUCCESS || !response) {
            for (std::size_t index : pending) list[index].SetFailure(MapTransportStatus(status));
            return MapTransportStatus(status);
        }
        // errindex counts from 1 over the variables in the request. For example, with pending
        // indexes {4, 7, 9} and errindex 2, item 7 is marked NO_SUCH_NAME and {4, 9} are asked for
        // again. An errindex outside 1..pending.size() falls through to the general agent error.
        if (response->errstat == SNMP_ERR_NOSUCHNAME && response->errindex >= 1 &&
            static_cast<std::size_t>(response->errindex) <= pending.size()) {
            const std::size_t missing = static_cast<std::size_t>(response->errindex) - 1;
            list[pending[missing]].SetFailure(SNMP_STATUS_NO_SUCH_NAME);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(missing));
            continue;
        }
        if (response->errstat != SNMP_ERR_NOERROR) {
            for (std::size_t index : pending) list[index].SetFailure(SNMP_STATUS_AGENT_ERROR);
            return SNMP_STATUS_AGENT_ERROR;
        }
        // The answer must name the objects asked for, in the same order.
        const netsnmp_variable_list* variable = response->variables;
        // The answer is walked in step with pending. A missing or misnamed variable fails only its
        // own item, and the walk still advances so later items keep their positions.
        for (std::size_t position = 0; position < pending.size(); ++position) {
            SimpleOID& item = list[pending[position]];
            if (variable == nullptr || snmp_oid_compare(variable->name, variable->name_length, names[position].data(),
                                                        names[position].size()) != 0) {
                item.SetFailure(SNMP_STATUS_MALFORMED);
            } else {
                ReadVariable(*variable, m_settings, item);
            }
            if (variable != nullptr) variable = variable->next_variable;
        }
        return SNMP_STATUS_OK;
    }
    return SNMP_STATUS_OK;
}

// Sends one GET-NEXT for the item's identifier. On success it stores the value and replaces the
// item's identifier with the answered name, so calling again continues the walk. Failures leave
// the identifier unchanged.
int NetSnmpSession::GetNext(SimpleOID& item) {
    oid name[MAX_OID_LEN];
    std::size_t length = MAX_OID_LEN;
    if (!ParseOid(item.GetOID(), name, length)) {
        item.SetFailure(SNMP_STATUS_BAD_OID);
        return SNMP_STATUS_BAD_OID;
    }
    PduPtr request(snmp_pdu_create(SNMP_MSG_GETNEXT));
    snmp_add_null_var(request.get(), name, length);
    netsnmp_pdu* raw = nullptr;
    const int status = snmp_sess_synch_response(m_handle, request.release(), &raw);
    PduPtr response(raw);
    if (status != STAT_SUCCESS || !response) {
        item.SetFailure(MapTransportStatus(status));
        return item.GetStatus();
    }
    // A v1 agent reports the end of the walk as noSuchName, while v2c and later send an
    // endOfMibView variable, checked below. Both map to END_OF_MIB.
    if (response->errstat == SNMP_ERR_NOSUCHNAME) {
        item.SetFailure(SNMP_STATUS_END_OF_MIB);
        return SNMP_STATUS_END_OF_MIB;
    }
    if (response->errstat != SNMP_ERR_NOERROR) {
        item.SetFailure(SNMP_STATUS_AGENT_ERROR);
        return SNMP_STATUS_AGENT_ERROR;
    }
    const netsnmp_variable_list* variable = response->variables;
    if (variable != nullptr && variable->type == SNMP_ENDOFMIBVIEW) {
        item.SetFailure(SNMP_STATUS_END_OF_MIB);
        return SNMP_STATUS_END_OF_MIB;
    }
    // An answer that does not move past the starting point would make a walk go on forever.
    if (variable == nullptr || variable->name_length > MAX_OID_LEN ||
        snmp_oid_compare(variable->name, variable->name_length, name, length) <= 0) {
        item.SetFailure(SNMP_STATUS_MALFORMED);
        return SNMP_STATUS_MALFORMED;
    }
    // The next name is formatted before ReadVariable runs, while the response is still alive. The
    // identifier is then changed after reading, so the read sees the item as it was.
    const std::string next = FormatOid(variable->name, variable->name_length);
    const int read = ReadVariable(*variable, m_settings, item);
    item.SetOID(CKString(next));
    return read;
}

}  // namespace pdcore::comms
