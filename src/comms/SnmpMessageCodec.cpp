/*
 * Encodes v1/v2c GET requests to bytes and decodes raw response messages without an open session,
 * for callers that handle the transport themselves. Both functions use net-snmp's BER routines and
 * share OID parsing, formatting and value reading with the session code. The community string
 * links the two sides: it is written into each request and must match exactly in each answer.
 */
#include "pdcore/comms/SnmpMessageCodec.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "pdcore/comms/NetSnmpLibrary.h"

namespace pdcore::comms {
namespace {

struct PduDeleter {
    void operator()(netsnmp_pdu* pdu) const { snmp_free_pdu(pdu); }
};
using PduPtr = std::unique_ptr<netsnmp_pdu, PduDeleter>;

struct FreeDeleter {
    void operator()(u_char* bytes) const { std::free(bytes); }
};

}  // namespace

// A v3 setting is not supported here; any version other than 1 is encoded as 2c. The local session
// only supplies version and community to snmp_build. requestId becomes both the request id and the
// message id.
std::vector<std::uint8_t> BuildSnmpGetRequest(const CommsSettings& settings, const CSimpleOIDList& list,
                                              std::int32_t requestId) {
    EnsureNetSnmpInitialized();
    netsnmp_session session;
    snmp_sess_init(&session);
    session.version = settings.snmpVersion == 1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
    session.community = reinterpret_cast<u_char*>(const_cast<char*>(settings.community.data()));
    session.community_len = settings.community.size();

    PduPtr pdu(snmp_pdu_create(SNMP_MSG_GET));
    pdu->reqid = requestId;
    pdu->msgid = requestId;
    // Without a session behind it the message needs its version and security model spelt out.
    pdu->version = session.version;
    pdu->securityModel = settings.snmpVersion == 1 ? SNMP_SEC_MODEL_SNMPv1 : SNMP_SEC_MODEL_SNMPv2c;
    if (!settings.community.empty()) {
        pdu->community = static_cast<u_char*>(netsnmp_memdup(settings.community.data(), settings.community.size()));
        pdu->community_len = settings.community.size();
    }
    bool any = false;
    for (const auto& item : list) {
        oid name[MAX_OID_LEN];
        std::size_t length = MAX_OID_LEN;
        // Identifiers that do not parse are skipped silently. If none parse, the result is empty
        // instead of a request with no variables.
        if (!ParseOid(item.GetOID(), name, length)) continue;
        snmp_add_null_var(pdu.get(), name, length);
        any = true;
    }
    if (!any) return {};

    // The pointer is wrapped only after snmp_build, because snmp_build receives the addresses of
    // the pointer and its capacity and may change both. A build that reports success but leaves
    // offset at 0 or beyond capacity still yields an empty result.
    std::size_t capacity = 2048;
    std::size_t offset = 0;
    u_char* raw = static_cast<u_char*>(std::malloc(capacity));
    if (raw == nullptr) return {};
    const int status = snmp_build(&raw, &capacity, &offset, &session, pdu.get());
    std::unique_ptr<u_char, FreeDeleter> buffer(raw);
    if (status != 0 || offset == 0 || offset > capacity) return {};
    // Reverse encoding fills the buffer from its end.
    const u_char* start = netsnmp_ds_get_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_REVERSE_ENCODE)
                              ? buffer.get() + capacity - offset
                              : buffer.get();
    return std::vector<std::uint8_t>(start, start + offset);
}

// Clears list first, so any failure leaves it empty. The checks run in message order: outer
// sequence, version (only 1 or 2c), community, then a PDU that must be a response. requestId is
// written only after the PDU parses. Each variable becomes its own item with a status from
// ReadVariable. An agent error status still returns the filled list, but the result is
// AGENT_ERROR.
int DecodeSnmpAnswer(const CommsSettings& settings, const std::uint8_t* data, std::size_t size, std::int32_t& requestId,
                     CSimpleOIDList& list) {
    EnsureNetSnmpInitialized();
    list.RemoveAll();
    // Null, empty, or over 65535 bytes is rejected before any parsing.
    if (data == nullptr || size == 0 || size > 65535) return SNMP_STATUS_MALFORMED;
    // The parsers want a writable buffer; they read only what the lengths allow.
    std::vector<u_char> copy(data, data + size);
    u_char* cursor = copy.data();
    std::size_t remaining = copy.size();
    u_char type = 0;
    cursor = asn_parse_sequence(cursor, &remaining, &type, ASN_SEQUENCE | ASN_CONSTRUCTOR, "message");
    if (cursor == nullptr) return SNMP_STATUS_MALFORMED;
    long version = -1;
    cursor = asn_parse_int(cursor, &remaining, &type, &version, sizeof(version));
    if (cursor == nullptr || (version != SNMP_VERSION_1 && version != SNMP_VERSION_2c)) return SNMP_STATUS_MALFORMED;
    // Communities longer than this 256-byte buffer make asn_parse_string fail, and such messages
    // are treated as malformed.
    u_char community[256];
    std::size_t communityLength = sizeof(community);
    cursor = asn_parse_string(cursor, &remaining, &type, community, &communityLength);
    if (cursor == nullptr) return SNMP_STATUS_MALFORMED;
    // An answer for another community is not from the device we asked.
    if (communityLength != settings.community.size() ||
        std::memcmp(community, settings.community.data(), communityLength) != 0) {
        return SNMP_STATUS_MALFORMED;
    }
    PduPtr pdu(snmp_pdu_create(SNMP_MSG_RESPONSE));
    pdu->version = version;
    if (snmp_pdu_parse(pdu.get(), cursor, &remaining) != 0 || pdu->command != SNMP_MSG_RESPONSE) {
        return SNMP_STATUS_MALFORMED;
    }
    requestId = static_cast<std::int32_t>(pdu->reqid);
    std::size_t count = 0;
    for (const netsnmp_variable_list* variable = pdu->variables; variable != nullptr;
         variable = variable->next_variable) {
        // More than 1024 variables, or any variable with an empty or oversized name, rejects the
        // whole message and empties the partly filled list.
        if (++count > 1024 || variable->name == nullptr || variable->name_length == 0 ||
            variable->name_length > MAX_OID_LEN) {
            list.RemoveAll();
            return SNMP_STATUS_MALFORMED;
        }
        SimpleOID item{CKString(FormatOid(variable->name, variable->name_length))};
        ReadVariable(*variable, settings, item);
        list.AddItem(std::move(item));
    }
    if (pdu->errstat != SNMP_ERR_NOERROR) return SNMP_STATUS_AGENT_ERROR;
    return SNMP_STATUS_OK;
}

}  // namespace pdcore::comms
