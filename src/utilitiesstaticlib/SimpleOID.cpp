/*
 * Gives text for SNMP statuses and value types, and implements SimpleOID's typed readers and
 * CSimpleOIDList's checked indexing. A SimpleOID holds either an answer (status OK, a type, text
 * and number) or a failure (a status, type Null, empty text and zero). SetAnswer and SetFailure
 * each write all four fields, so readers never see a mix of old and new values.
 */
#include "pdcore/utilitiesstaticlib/SimpleOID.h"

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

const char* GetSnmpStatusText(int status) noexcept {
    switch (status) {
        case SNMP_STATUS_OK:
            return "ok";
        case SNMP_STATUS_TIMEOUT:
            return "no answer (timeout)";
        case SNMP_STATUS_NO_SUCH_NAME:
            return "no such object";
        case SNMP_STATUS_WRONG_TYPE:
            return "answer of an unexpected type";
        case SNMP_STATUS_BAD_OID:
            return "malformed object identifier";
        case SNMP_STATUS_AGENT_ERROR:
            return "error reported by the device";
        case SNMP_STATUS_NOT_INITIALIZED:
            return "no device";
        case SNMP_STATUS_END_OF_MIB:
            return "end of the device's objects";
        case SNMP_STATUS_MALFORMED:
            return "malformed answer";
        case SNMP_STATUS_FAILURE:
            return "transport failure";
        // Any value outside SnmpStatus, negative ones included, ends here.
        default:
            return "unknown status";
    }
}

const char* GetSnmpValueTypeName(SnmpValueType type) noexcept {
    switch (type) {
        case SnmpValueType::Any:
            return "any";
        case SnmpValueType::Integer:
            return "INTEGER";
        case SnmpValueType::OctetString:
            return "OCTET STRING";
        case SnmpValueType::ObjectId:
            return "OBJECT IDENTIFIER";
        case SnmpValueType::IpAddress:
            return "IpAddress";
        case SnmpValueType::Counter32:
            return "Counter32";
        case SnmpValueType::Gauge32:
            return "Gauge32";
        case SnmpValueType::TimeTicks:
            return "TimeTicks";
        case SnmpValueType::Counter64:
            return "Counter64";
        case SnmpValueType::Opaque:
            return "Opaque";
        case SnmpValueType::Null:
            return "NULL";
    }
    return "unknown";
}

namespace {

// These kinds are read from m_number; every other kind is read from m_text.
bool IsNumeric(SnmpValueType type) {
    return type == SnmpValueType::Integer || type == SnmpValueType::Counter32 || type == SnmpValueType::Gauge32 ||
           type == SnmpValueType::TimeTicks || type == SnmpValueType::Counter64;
}

}  // namespace

std::optional<std::int64_t> SimpleOID::GetInteger() const {
    // A Counter32 answer of 42 yields 42; an OctetString yields nothing even if its text looks
    // numeric.
    if (!IsValid() || !IsNumeric(m_type)) return std::nullopt;
    return m_number;
}

std::optional<std::string> SimpleOID::GetString() const {
    // Null answers yield nothing, and so does every failure, because SetFailure sets the type to
    // Null.
    if (!IsValid() || IsNumeric(m_type) || m_type == SnmpValueType::Null) return std::nullopt;
    return m_text;
}

std::string SimpleOID::GetDisplayText() const {
    if (!IsValid()) return std::string();
    // Numeric kinds print in decimal, so a TimeTicks answer of 1500 shows "1500".
    if (IsNumeric(m_type)) return std::to_string(m_number);
    return m_text;
}

// The expected type is not consulted here; m_type records the kind the device gave.
void SimpleOID::SetAnswer(SnmpValueType type, std::string text, std::int64_t number) {
    m_status = SNMP_STATUS_OK;
    m_type = type;
    m_text = std::move(text);
    m_number = number;
}

void SimpleOID::SetFailure(int status) {
    m_status = status;
    m_type = SnmpValueType::Null;
    m_text.clear();
    m_number = 0;
}

// Returns to the status of a freshly constructed object.
void SimpleOID::Reset() {
    SetFailure(SNMP_STATUS_NOT_INITIALIZED);
}

void CSimpleOIDList::AddOID(const CKString& oid, SnmpValueType expected) {
    m_items.emplace_back(oid, expected);
}

SimpleOID& CSimpleOIDList::operator[](std::size_t index) {
    // For a list of size 3, index 3 throws instead of reading past the end.
    if (index >= m_items.size()) {
        PDCORE_THROW(ExceptionIndexOutOfBounds,
                     KavonUtilities::SafeFormatString("OID list index %zu of %zu", index, m_items.size()));
    }
    return m_items[index];
}

const SimpleOID& CSimpleOIDList::operator[](std::size_t index) const {
    // The const overload reuses the checked lookup and does not modify the list.
    return const_cast<CSimpleOIDList&>(*this)[index];
}

}  // namespace pdcore
