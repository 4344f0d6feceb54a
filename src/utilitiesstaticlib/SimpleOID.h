#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Outcome of an SNMP request, as a number the caller tests before reading the results.
enum SnmpStatus : int {
    SNMP_STATUS_OK = 0,
    SNMP_STATUS_TIMEOUT = 1,          // no answer within the timeout and retries
    SNMP_STATUS_NO_SUCH_NAME = 2,     // the device does not have the object
    SNMP_STATUS_WRONG_TYPE = 3,       // the answer is not of the type asked for
    SNMP_STATUS_BAD_OID = 4,          // the object identifier text does not parse
    SNMP_STATUS_AGENT_ERROR = 5,      // the device answered with an error status
    SNMP_STATUS_NOT_INITIALIZED = 6,  // no device named, or it could not be resolved
    SNMP_STATUS_END_OF_MIB = 7,       // a walk ran past the last object
    SNMP_STATUS_MALFORMED = 8,        // the answer does not decode or breaks a limit
    SNMP_STATUS_FAILURE = 9,          // anything else the transport reports
};

const char* GetSnmpStatusText(int status) noexcept;

// Kinds of SNMP value; Any accepts every kind.
enum class SnmpValueType {
    Any,
    Integer,
    OctetString,
    ObjectId,
    IpAddress,
    Counter32,
    Gauge32,
    TimeTicks,
    Counter64,
    Opaque,
    Null,
};

const char* GetSnmpValueTypeName(SnmpValueType type) noexcept;

// One object: its identifier, the type the caller expects, and after a request the status,
// type and value the device gave. Readers check the type and return nothing on a mismatch.
class SimpleOID {
public:
    SimpleOID() = default;
    explicit SimpleOID(CKString oid, SnmpValueType expected = SnmpValueType::Any)
        : m_oid(std::move(oid)), m_expected(expected) {}

    const CKString& GetOID() const noexcept { return m_oid; }
    void SetOID(CKString oid) { m_oid = std::move(oid); }
    SnmpValueType GetExpectedType() const noexcept { return m_expected; }
    void SetExpectedType(SnmpValueType type) noexcept { m_expected = type; }

    int GetStatus() const noexcept { return m_status; }
    SnmpValueType GetType() const noexcept { return m_type; }
    bool IsValid() const noexcept { return m_status == SNMP_STATUS_OK; }

    // Integer, Counter32, Gauge32, TimeTicks and Counter64 answers.
    std::optional<std::int64_t> GetInteger() const;
    // OctetString and Opaque answers as their bytes; ObjectId and IpAddress as dotted text.
    std::optional<std::string> GetString() const;
    // Any valid answer as display text (numbers in decimal).
    std::string GetDisplayText() const;

    // Set by the communications library.
    void SetAnswer(SnmpValueType type, std::string text, std::int64_t number);
    void SetFailure(int status);
    void Reset();

private:
    CKString m_oid;
    SnmpValueType m_expected = SnmpValueType::Any;
    int m_status = SNMP_STATUS_NOT_INITIALIZED;
    SnmpValueType m_type = SnmpValueType::Null;
    std::string m_text;
    std::int64_t m_number = 0;
};

// An ordered list of objects asked for in one go.
class CSimpleOIDList {
public:
    // Adds an object by its dotted identifier (narrow or wide text).
    void AddOID(const CKString& oid, SnmpValueType expected = SnmpValueType::Any);
    void AddItem(SimpleOID item) { m_items.push_back(std::move(item)); }
    std::size_t GetSize() const noexcept { return m_items.size(); }
    SimpleOID& operator[](std::size_t index);
    const SimpleOID& operator[](std::size_t index) const;
    SimpleOID& GetAt(std::size_t index) { return (*this)[index]; }
    void RemoveAll() noexcept { m_items.clear(); }
    std::vector<SimpleOID>::iterator begin() noexcept { return m_items.begin(); }
    std::vector<SimpleOID>::iterator end() noexcept { return m_items.end(); }
    std::vector<SimpleOID>::const_iterator begin() const noexcept { return m_items.begin(); }
    std::vector<SimpleOID>::const_iterator end() const noexcept { return m_items.end(); }

private:
    std::vector<SimpleOID> m_items;
};

}  // namespace pdcore
