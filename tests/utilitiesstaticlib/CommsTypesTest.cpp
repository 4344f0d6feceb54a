/*
 * Tests the communication value types. SplitDeviceAddress is checked against a table of
 * HOST[:PORT] forms. SimpleOID keeps an SNMP answer and hands it back only through the accessor
 * that matches its value type. CSimpleOIDList indexing is bounds-checked. Each test builds its own
 * objects, so nothing is shared between them.
 */
#include <gtest/gtest.h>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/utilitiesstaticlib/KHttp.h"
#include "pdcore/utilitiesstaticlib/SimpleOID.h"

namespace pdcore {
namespace {

TEST(CommsTypesTest, DeviceAddressesSplitIntoHostAndPort) {
    struct Case {
        const char* address;
        bool ok;
        const char* host;
        unsigned short port;
    };
    // A port of 0 in a row means no port was given. A bracketed IPv6 literal loses its brackets,
    // and a bare one is taken whole as the host. An empty, zero, out-of-range or non-numeric port
    // is refused. So are an unclosed bracket, text after the bracket and an empty host.
    for (const Case& item :
         {Case{"printer.example", true, "printer.example", 0}, Case{"10.0.0.5:8080", true, "10.0.0.5", 8080},
          Case{"[::1]:161", true, "::1", 161}, Case{"[fe80::1]", true, "fe80::1", 0},
          Case{"fe80::1", true, "fe80::1", 0}, Case{"host:", false, "", 0}, Case{"host:0", false, "", 0},
          Case{"host:65536", false, "", 0}, Case{"host:12ab", false, "", 0}, Case{"", false, "", 0},
          Case{"[::1", false, "", 0}, Case{"[::1]x", false, "", 0}, Case{":161", false, "", 0}}) {
        SCOPED_TRACE(item.address);
        std::string host;
        // Starts at 1, so the rows that expect 0 show that the call writes the port even when none
        // is given.
        unsigned short port = 1;
        ASSERT_EQ(SplitDeviceAddress(item.address, host, port), item.ok);
        // Rows expected to fail have their outputs left unchecked.
        if (!item.ok) continue;
        EXPECT_EQ(host, item.host);
        EXPECT_EQ(port, item.port);
    }
}

TEST(CommsTypesTest, ValuesAreReadOnlyAsTheirOwnKind) {
    SimpleOID oid{CKString("1.3.6.1.2.1.1.3.0")};
    EXPECT_EQ(oid.GetStatus(), SNMP_STATUS_NOT_INITIALIZED);
    EXPECT_FALSE(oid.GetInteger().has_value());
    // A TimeTicks answer is read only as an integer, and its display text comes from that number.
    oid.SetAnswer(SnmpValueType::TimeTicks, std::string(), 12345);
    EXPECT_EQ(oid.GetInteger(), 12345);
    EXPECT_FALSE(oid.GetString().has_value());
    EXPECT_EQ(oid.GetDisplayText(), "12345");
    oid.SetAnswer(SnmpValueType::IpAddress, "10.0.0.1", 0);
    EXPECT_EQ(oid.GetString(), "10.0.0.1");
    EXPECT_FALSE(oid.GetInteger().has_value());
    // After a failure status, neither the stored value nor the display text can be read.
    oid.SetFailure(SNMP_STATUS_TIMEOUT);
    EXPECT_FALSE(oid.GetString().has_value());
    EXPECT_EQ(oid.GetDisplayText(), "");
    EXPECT_STREQ(GetSnmpStatusText(SNMP_STATUS_TIMEOUT), "no answer (timeout)");
    EXPECT_STREQ(GetSnmpStatusText(1234), "unknown status");
}

TEST(CommsTypesTest, ListsAreReadByIndexWithinBounds) {
    CSimpleOIDList list;
    list.AddOID(L"1.3.6.1.2.1.1.1.0");
    list.AddItem(SimpleOID{CKString("1.3.6.1.2.1.1.2.0"), SnmpValueType::ObjectId});
    ASSERT_EQ(list.GetSize(), 2u);
    EXPECT_EQ(list[0].GetOID(), "1.3.6.1.2.1.1.1.0");
    EXPECT_EQ(list.GetAt(1).GetExpectedType(), SnmpValueType::ObjectId);
    // Index 2 is one past the end, so the subscript throws rather than reading outside the list.
    EXPECT_THROW(list[2], ExceptionIndexOutOfBounds);
}

}  // namespace
}  // namespace pdcore
