/*
 * Configures net-snmp once for library use, and converts between its data and the caller's:
 * numeric object identifiers in both directions, and received variable bindings into SimpleOID
 * answers. ParseOid runs the one-time setup itself before parsing. ReadVariable first sorts out
 * the exception types, then checks the binding's type against the item's expected type and its
 * length against what that type needs, and only then reads the value. Each outcome is recorded on
 * the item, either as an answer or as a failure status, which is also returned.
 */
#include "pdcore/comms/NetSnmpLibrary.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <mutex>

namespace pdcore::comms {

void EnsureNetSnmpInitialized() {
    static std::once_flag once;
    // The default-store settings are applied before init_snmp, which is where net-snmp reads its
    // configuration, so the suppressions are already in force when it starts.
    std::call_once(once, [] {
        // The library reads nothing from the user's or the system's SNMP files: everything it
        // needs comes from the settings.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
        // Numeric output makes FormatOid print digits, never names.
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_OID_OUTPUT_FORMAT, NETSNMP_OID_OUTPUT_NUMERIC);
        // Identifiers are numeric: no MIB files are read. The library reports through its
        // statuses, so net-snmp's own messages are not written to the caller's standard error.
        netsnmp_set_mib_directory("");
        netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
        init_snmp("pdcomsQV");
    });
}

// length must give the capacity of oid on entry; read_objid overwrites it with the count parsed.
// Example: "1.3.6.1.2.1.1.1.0" becomes ".1.3.6.1.2.1.1.1.0" and yields 9 sub-identifiers.
bool ParseOid(const CKString& text, unsigned long* oid, std::size_t& length) {
    EnsureNetSnmpInitialized();
    const std::string& narrow = text.GetAsMultiByte();
    // Only numeric identifiers: names would depend on which MIB files the host has.
    if (narrow.empty() || narrow.find_first_not_of("0123456789.") != std::string::npos) return false;
    // A leading dot keeps the identifier absolute whatever the library's prefix settings.
    const std::string absolute = narrow.front() == '.' ? narrow : "." + narrow;
    // At least two sub-identifiers are required, so ".1" is refused even though it parses.
    return read_objid(absolute.c_str(), oid, &length) != 0 && length >= 2;
}

std::string FormatOid(const unsigned long* oid, std::size_t length) {
    char buffer[MAX_OID_LEN * 12];
    const int written = snprint_objid(buffer, sizeof(buffer), oid, length);
    // A non-positive result means nothing usable was printed, so the text is empty.
    if (written <= 0) return std::string();
    std::string text(buffer, static_cast<std::size_t>(written));
    if (!text.empty() && text.front() == '.') text.erase(0, 1);
    return text;
}

namespace {

// Any tag outside this list maps to Null, which ReadVariable rejects as malformed.
SnmpValueType MapType(u_char type) {
    switch (type) {
        case ASN_INTEGER:
            return SnmpValueType::Integer;
        case ASN_OCTET_STR:
            return SnmpValueType::OctetString;
        case ASN_OBJECT_ID:
            return SnmpValueType::ObjectId;
        case ASN_IPADDRESS:
            return SnmpValueType::IpAddress;
        case ASN_COUNTER:
            return SnmpValueType::Counter32;
        case ASN_GAUGE:
            return SnmpValueType::Gauge32;
        case ASN_TIMETICKS:
            return SnmpValueType::TimeTicks;
        case ASN_COUNTER64:
            return SnmpValueType::Counter64;
        case ASN_OPAQUE:
            return SnmpValueType::Opaque;
        default:
            return SnmpValueType::Null;
    }
}

// Records the status on the item and returns it, so each failing case needs a single return.
int Fail(SimpleOID& item, int status) {
    item.SetFailure(status);
    return status;
}

}  // namespace

// Missing objects or instances and ASN NULL all become NO_SUCH_NAME, and end of MIB view gets its
// own status, before any type check runs.
int ReadVariable(const variable_list& variable, const CommsSettings& settings, SimpleOID& item) {
    switch (variable.type) {
        case SNMP_NOSUCHOBJECT:
        case SNMP_NOSUCHINSTANCE:
        case ASN_NULL:
            return Fail(item, SNMP_STATUS_NO_SUCH_NAME);
        case SNMP_ENDOFMIBVIEW:
            return Fail(item, SNMP_STATUS_END_OF_MIB);
        default:
            break;
    }
    const SnmpValueType type = MapType(variable.type);
    if (type == SnmpValueType::Null) return Fail(item, SNMP_STATUS_MALFORMED);
    // Any accepts every type. Otherwise, for example, an item expecting Integer that receives an
    // OctetString fails with WRONG_TYPE before its value is read.
    if (item.GetExpectedType() != SnmpValueType::Any && item.GetExpectedType() != type) {
        return Fail(item, SNMP_STATUS_WRONG_TYPE);
    }
    switch (type) {
        case SnmpValueType::Integer:
            // net-snmp stores these integers as a long, so any other length is malformed.
            if (variable.val.integer == nullptr || variable.val_len != sizeof(long)) {
                return Fail(item, SNMP_STATUS_MALFORMED);
            }
            item.SetAnswer(type, std::string(), *variable.val.integer);
            return SNMP_STATUS_OK;
        case SnmpValueType::Counter32:
        case SnmpValueType::Gauge32:
        case SnmpValueType::TimeTicks:
            if (variable.val.integer == nullptr || variable.val_len != sizeof(long)) {
                return Fail(item, SNMP_STATUS_MALFORMED);
            }
            // Masked to the low 32 bits, so an unsigned counter stored as -1 in the long becomes
            // 4294967295.
            item.SetAnswer(type, std::string(), static_cast<std::int64_t>(*variable.val.integer & 0xffffffffUL));
            return SNMP_STATUS_OK;
        case SnmpValueType::Counter64: {
            if (variable.val.counter64 == nullptr || variable.val_len != sizeof(counter64)) {
                return Fail(item, SNMP_STATUS_MALFORMED);
            }
            // Each half is masked to 32 bits before combining: high 1 and low 2 give 4294967298.
            const std::uint64_t value =
                (static_cast<std::uint64_t>(variable.val.counter64->high & 0xffffffffUL) << 32) |
                (variable.val.counter64->low & 0xffffffffUL);
            item.SetAnswer(type, std::string(), static_cast<std::int64_t>(value));
            return SNMP_STATUS_OK;
        }
        case SnmpValueType::OctetString:
        case SnmpValueType::Opaque:
            // The settings cap bounds the copy. An empty value with a null pointer is accepted and
            // gives an empty string.
            if (variable.val_len > settings.maxValueLength) return Fail(item, SNMP_STATUS_MALFORMED);
            if (variable.val_len > 0 && variable.val.string == nullptr) return Fail(item, SNMP_STATUS_MALFORMED);
            item.SetAnswer(type, std::string(reinterpret_cast<const char*>(variable.val.string), variable.val_len), 0);
            return SNMP_STATUS_OK;
        case SnmpValueType::ObjectId: {
            // val_len counts bytes and count counts sub-identifiers. A byte length that is not a
            // whole multiple, is zero, or exceeds MAX_OID_LEN entries is refused.
            const std::size_t count = variable.val_len / sizeof(oid);
            if (variable.val.objid == nullptr || count == 0 || count > MAX_OID_LEN ||
                variable.val_len % sizeof(oid) != 0) {
                return Fail(item, SNMP_STATUS_MALFORMED);
            }
            item.SetAnswer(type, FormatOid(variable.val.objid, count), 0);
            return SNMP_STATUS_OK;
        }
        case SnmpValueType::IpAddress: {
            if (variable.val.string == nullptr || variable.val_len != 4) return Fail(item, SNMP_STATUS_MALFORMED);
            const u_char* bytes = variable.val.string;
            item.SetAnswer(type,
                           std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) +
                               "." + std::to_string(bytes[3]),
                           0);
            return SNMP_STATUS_OK;
        }
        default:
            return Fail(item, SNMP_STATUS_MALFORMED);
    }
}

}  // namespace pdcore::comms
