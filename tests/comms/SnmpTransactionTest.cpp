#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "DeviceFixture.h"
#include "pdcore/utilitiesstaticlib/CQuerySNMPPrinterInfo.h"
#include "pdcore/utilitiesstaticlib/CSNMPTransaction.h"
#include "pdcore/utilitiesstaticlib/PrintingDevice.h"

namespace pdcore {
namespace {

constexpr const char* kSysDescr = "1.3.6.1.2.1.1.1.0";
constexpr const char* kSysObjectId = "1.3.6.1.2.1.1.2.0";
constexpr const char* kPrinterObjectId = "1.3.6.1.4.1.32473.8.62.1.20.1.18.1";

// The settings are taken by value and moved into the transaction. A failed initialize is only a
// non-fatal expectation, so the test goes on with an uninitialized transaction.
CSNMPTransaction Connected(CommsSettings settings = DeviceFixture::Settings()) {
    CSNMPTransaction transaction(std::move(settings));
    EXPECT_TRUE(transaction.initialize("127.0.0.1", DeviceFixture::Get().SnmpPortText().c_str()));
    return transaction;
}

// A UDP socket that never answers: the device that does not talk back.
class SilentPort {
public:
    // Binding to loopback port 0 lets the system pick a free port, and getsockname reads back
    // which one.
    SilentPort() : m_socket(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    // The socket stays bound, and so silent, for as long as the object lives.
    ~SilentPort() { close(m_socket); }
    std::string PortText() const { return std::to_string(m_port); }

private:
    int m_socket;
    unsigned short m_port = 0;
};

TEST(SnmpTransactionTest, GetsOneObjectOfTheExpectedType) {
    REQUIRE_DEVICE_FIXTURE();
    auto transaction = Connected();
    // With an expected type given, a successful read yields the value as dotted text with no
    // leading dot, and no integer reading.
    SimpleOID objectId{CKString(kSysObjectId), SnmpValueType::ObjectId};
    ASSERT_EQ(transaction.ExecuteOneOID(objectId), SNMP_STATUS_OK);
    EXPECT_EQ(objectId.GetType(), SnmpValueType::ObjectId);
    EXPECT_EQ(objectId.GetString(), kPrinterObjectId);
    EXPECT_FALSE(objectId.GetInteger().has_value());

    // A negative integer from the agent keeps its sign.
    SimpleOID level{CKString("1.3.6.1.2.1.43.11.1.1.9.1.3"), SnmpValueType::Integer};
    ASSERT_EQ(transaction.ExecuteOneOID(level), SNMP_STATUS_OK);
    EXPECT_EQ(level.GetInteger(), -3);
}

TEST(SnmpTransactionTest, MultipleObjectsKeepTheirOwnStatus) {
    REQUIRE_DEVICE_FIXTURE();
    // Versions 1 and 2 are both set through snmpVersion. In each, one missing object makes the
    // overall result NO_SUCH_NAME, while the other entries are still filled.
    for (int version : {1, 2}) {
        SCOPED_TRACE("version " + std::to_string(version));
        auto settings = DeviceFixture::Settings();
        settings.snmpVersion = version;
        auto transaction = Connected(settings);
        CSimpleOIDList list;
        list.AddOID(kSysDescr, SnmpValueType::OctetString);
        // AddOID without a type sets no type expectation.
        list.AddOID("1.3.6.1.2.1.43.99.1.0");  // not on the device
        list.AddOID("1.3.6.1.2.1.43.8.2.1.13.1.2", SnmpValueType::OctetString);
        list.AddOID("1.3.6.1.2.1.43.8.2.1.10.1.1", SnmpValueType::Integer);
        EXPECT_EQ(transaction.ExecuteMultOID(list), SNMP_STATUS_NO_SUCH_NAME);
        EXPECT_EQ(list[0].GetString(), "Test Printer 9000 (fixture)");
        EXPECT_EQ(list[1].GetStatus(), SNMP_STATUS_NO_SUCH_NAME);
        EXPECT_FALSE(list[1].GetString().has_value());
        EXPECT_EQ(list[2].GetString(), "Bypass Tray");
        EXPECT_EQ(list[3].GetInteger(), 350);
    }
}

TEST(SnmpTransactionTest, LongListsGoOutInSeveralRequests) {
    REQUIRE_DEVICE_FIXTURE();
    auto settings = DeviceFixture::Settings();
    // Twelve identifiers at three per request go out in four requests, and each answer lands at
    // its own list position. Tray 1 takes indexes 0 to 5 and tray 2 takes 6 to 11, in column order
    // 3, 6, 7, 9, 10, 11. So index 3 is column 9 of tray 1 and index 10 is column 10 of tray 2.
    settings.maxOidsPerRequest = 3;
    auto transaction = Connected(settings);
    CSimpleOIDList list;
    for (int tray : {1, 2}) {
        for (int column : {3, 6, 7, 9, 10, 11}) {
            list.AddOID(CKString("1.3.6.1.2.1.43.8.2.1." + std::to_string(column) + ".1." + std::to_string(tray)),
                        SnmpValueType::Integer);
        }
    }
    ASSERT_EQ(transaction.ExecuteMultOID(list), SNMP_STATUS_OK);
    EXPECT_EQ(list[0].GetInteger(), 4);
    EXPECT_EQ(list[3].GetInteger(), 500);
    EXPECT_EQ(list[10].GetInteger(), -3);
}

TEST(SnmpTransactionTest, WalksAColumnInOrder) {
    REQUIRE_DEVICE_FIXTURE();
    auto transaction = Connected();
    CSimpleOIDList levels;
    // The walk returns only the objects below the given prefix, in agent order from row .1.1 to
    // .1.4, without the prefix itself.
    ASSERT_EQ(transaction.ExecuteWalk("1.3.6.1.2.1.43.11.1.1.9", levels), SNMP_STATUS_OK);
    ASSERT_EQ(levels.GetSize(), 4u);
    const std::int64_t expected[] = {12000, 1500, -3, 0};
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(levels[index].GetOID(), CKString("1.3.6.1.2.1.43.11.1.1.9.1." + std::to_string(index + 1)));
        EXPECT_EQ(levels[index].GetInteger(), expected[index]);
    }
    // The private subtree comes from a pass program.
    CSimpleOIDList toner;
    // A leading dot is accepted, and the returned identifiers come back without it.
    ASSERT_EQ(transaction.ExecuteWalk(".1.3.6.1.4.1.32473.8.53.13", toner), SNMP_STATUS_OK);
    ASSERT_EQ(toner.GetSize(), 4u);
    EXPECT_EQ(toner[3].GetOID(), "1.3.6.1.4.1.32473.8.53.13.2.1.6.1.251.5210");
    EXPECT_EQ(toner[3].GetInteger(), 5);
}

TEST(SnmpTransactionTest, GetNextMovesForwardAndStopsAtTheEnd) {
    REQUIRE_DEVICE_FIXTURE();
    auto transaction = Connected();
    // GetNext replaces the cursor's identifier with the next one the agent has, here the first row
    // of the column.
    SimpleOID cursor{CKString("1.3.6.1.2.1.43.8.2.1.13")};
    ASSERT_EQ(transaction.ExecuteGetNextOID(cursor), SNMP_STATUS_OK);
    EXPECT_EQ(cursor.GetOID(), "1.3.6.1.2.1.43.8.2.1.13.1.1");
    EXPECT_EQ(cursor.GetString(), "Tray 1");

    // Asking past everything the agent serves gives END_OF_MIB and leaves the cursor without a
    // value.
    SimpleOID last{CKString("1.4")};
    EXPECT_EQ(transaction.ExecuteGetNextOID(last), SNMP_STATUS_END_OF_MIB);
    EXPECT_FALSE(last.IsValid());
}

TEST(SnmpTransactionTest, AnswersOfTheWrongTypeAreNotRead) {
    REQUIRE_DEVICE_FIXTURE();
    auto transaction = Connected();
    struct Case {
        const char* oid;
        SnmpValueType expected;
    };
    // Each case expects a type other than what the agent holds, such as text for the object-id
    // value or an object identifier for the description. WRONG_TYPE leaves both readings empty.
    for (const Case& item :
         {Case{"1.3.6.1.4.1.32473.8.99.1.0", SnmpValueType::OctetString},
          Case{"1.3.6.1.4.1.32473.8.99.2.0", SnmpValueType::Integer}, Case{kSysObjectId, SnmpValueType::OctetString},
          Case{kSysDescr, SnmpValueType::ObjectId}}) {
        SCOPED_TRACE(item.oid);
        SimpleOID oid{CKString(item.oid), item.expected};
        EXPECT_EQ(transaction.ExecuteOneOID(oid), SNMP_STATUS_WRONG_TYPE);
        EXPECT_FALSE(oid.GetString().has_value());
        EXPECT_FALSE(oid.GetInteger().has_value());
    }
    // Read without an expectation, a number is still not a text.
    SimpleOID number{CKString("1.3.6.1.4.1.32473.8.99.1.0")};
    ASSERT_EQ(transaction.ExecuteOneOID(number), SNMP_STATUS_OK);
    EXPECT_EQ(number.GetInteger(), 42);
    EXPECT_FALSE(number.GetString().has_value());
}

TEST(SnmpTransactionTest, TextsLongerThanTheLimitAreRefused) {
    REQUIRE_DEVICE_FIXTURE();
    constexpr const char* kLongText = "1.3.6.1.4.1.32473.8.53.99.1.0";
    auto transaction = Connected();
    SimpleOID accepted{CKString(kLongText)};
    ASSERT_EQ(transaction.ExecuteOneOID(accepted), SNMP_STATUS_OK);
    // The default settings accept this 1400-character text.
    EXPECT_EQ(accepted.GetString()->size(), 1400u);

    auto settings = DeviceFixture::Settings();
    settings.maxValueLength = 1000;
    auto limited = Connected(settings);
    SimpleOID refused{CKString(kLongText)};
    // With a 1000-character limit the same answer is refused as MALFORMED, and no part of the text
    // is kept.
    EXPECT_EQ(limited.ExecuteOneOID(refused), SNMP_STATUS_MALFORMED);
    EXPECT_FALSE(refused.GetString().has_value());
}

TEST(SnmpTransactionTest, MalformedIdentifiersAreReportedPerEntry) {
    REQUIRE_DEVICE_FIXTURE();
    auto transaction = Connected();
    // The cases are empty text, a non-numeric arc, a name instead of numbers, a lone dot, a single
    // arc and trailing text. The bad entry is marked BAD_OID while the valid entry is still read.
    for (const char* text : {"", "1.3.x", "sysDescr.0", ".", "1", "1.3.6.1.2.1.1.1.0 ; 1"}) {
        SCOPED_TRACE(text);
        CSimpleOIDList list;
        list.AddOID(text);
        list.AddOID(kSysDescr);
        EXPECT_EQ(transaction.ExecuteMultOID(list), SNMP_STATUS_BAD_OID);
        EXPECT_EQ(list[0].GetStatus(), SNMP_STATUS_BAD_OID);
        EXPECT_TRUE(list[1].IsValid());
    }
}

TEST(SnmpTransactionTest, DevicesThatDoNotAnswerTimeOutWithinTheirBudget) {
    REQUIRE_DEVICE_FIXTURE();
    SilentPort silent;
    auto settings = DeviceFixture::Settings();
    // Timeout and retries are kept small so that the wait ends well inside the 3-second bound
    // checked below.
    settings.snmpTimeout = std::chrono::milliseconds(300);
    settings.snmpRetries = 1;
    CSNMPTransaction transaction(settings);
    // Initialization succeeds even though nothing answers, because it only checks and stores the
    // address.
    ASSERT_TRUE(transaction.initialize("127.0.0.1", silent.PortText().c_str()));
    SimpleOID oid{CKString(kSysDescr)};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(transaction.ExecuteOneOID(oid), SNMP_STATUS_TIMEOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(oid.IsValid());

    // The agent ignores a request with another community: the same as silence.
    auto wrong = DeviceFixture::Settings();
    wrong.community = "not-the-community";
    wrong.snmpTimeout = std::chrono::milliseconds(300);
    // The wrong community still initializes, since the mismatch only shows once a request goes
    // unanswered.
    auto refused = Connected(wrong);
    SimpleOID other{CKString(kSysDescr)};
    EXPECT_EQ(refused.ExecuteOneOID(other), SNMP_STATUS_TIMEOUT);
}

TEST(SnmpTransactionTest, OnlyPlainDeviceAddressesAreAccepted) {
    CSNMPTransaction transaction(DeviceFixture::Settings());
    // The rejected hosts are empty text, transport-prefixed forms, a space, a leading dash and an
    // IPv6 form. The rejected ports are 0, one above 65535, letters and trailing characters.
    for (const char* host : {"", "unix:/tmp/agent", "tcp:127.0.0.1", "host name", "-x", "udp6:[::1]"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(transaction.initialize(host, ""));
    }
    for (const char* port : {"0", "70000", "abc", "161x"}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(transaction.initialize("127.0.0.1", port));
    }
    SimpleOID oid{CKString(kSysDescr)};
    // After only failed initialize calls, the transaction refuses requests with NOT_INITIALIZED.
    EXPECT_EQ(transaction.ExecuteOneOID(oid), SNMP_STATUS_NOT_INITIALIZED);
}

TEST(SnmpTransactionTest, VersionThreeUsesTheUsersKeys) {
    REQUIRE_DEVICE_FIXTURE();
    auto settings = DeviceFixture::Settings();
    settings.snmpVersion = 3;
    settings.v3User = "pdtestv3";
    settings.v3AuthPassphrase = "pdtest-auth-pass";
    settings.v3PrivPassphrase = "pdtest-priv-pass";
    auto transaction = Connected(settings);
    SimpleOID description{CKString(kSysDescr), SnmpValueType::OctetString};
    ASSERT_EQ(transaction.ExecuteOneOID(description), SNMP_STATUS_OK);
    EXPECT_EQ(description.GetString(), "Test Printer 9000 (fixture)");

    // A user without pass phrases cannot get in at the level the agent asks for; a pass
    // phrase for privacy without one for authentication is incomplete.
    settings.v3AuthPassphrase.clear();
    CSNMPTransaction incomplete(settings);
    EXPECT_FALSE(incomplete.initialize("127.0.0.1", DeviceFixture::Get().SnmpPortText().c_str()));
}

// net-snmp keeps a user's keys for the life of the process, so a wrong key is only seen by
// a process that has not used the right one: this test runs on its own.
TEST(SnmpTransactionTest, VersionThreeWithAWrongKeyGetsNothing) {
    REQUIRE_DEVICE_FIXTURE();
    auto settings = DeviceFixture::Settings();
    settings.snmpVersion = 3;
    settings.v3User = "pdtestv3";
    settings.v3AuthPassphrase = "another-pass-phrase";
    settings.v3PrivPassphrase = "pdtest-priv-pass";
    // A short timeout and no retries keep the failure quick. Any status other than OK counts as
    // refused.
    settings.snmpTimeout = std::chrono::milliseconds(500);
    settings.snmpRetries = 0;
    auto wrongKey = Connected(settings);
    SimpleOID refused{CKString(kSysDescr)};
    EXPECT_NE(wrongKey.ExecuteOneOID(refused), SNMP_STATUS_OK);
    EXPECT_FALSE(refused.IsValid());
}

TEST(SnmpTransactionTest, PrinterInfoReadsIdentityTraysSuppliesAndAlerts) {
    REQUIRE_DEVICE_FIXTURE();
    // The address is given as one host:port string rather than as separate parts.
    CQuerySNMPPrinterInfo query(CKString("127.0.0.1:" + DeviceFixture::Get().SnmpPortText()),
                                DeviceFixture::Settings());
    ASSERT_TRUE(query.Connect());
    PrinterIdentification identification;
    ASSERT_EQ(query.QueryIdentification(identification), SNMP_STATUS_OK);
    EXPECT_EQ(identification.objectId, kPrinterObjectId);
    EXPECT_EQ(identification.name, "fixture-printer");

    std::vector<PrinterInputTray> trays;
    ASSERT_EQ(query.QueryInputTrays(trays), SNMP_STATUS_OK);
    ASSERT_EQ(trays.size(), 2u);
    // A tray's index is the two-arc table suffix, here the second row.
    EXPECT_EQ(trays[1].index, "1.2");
    EXPECT_EQ(trays[1].name, "Bypass Tray");
    EXPECT_EQ(trays[1].mediaName, "Card Stock");
    EXPECT_EQ(trays[1].maxCapacity, 250);
    EXPECT_EQ(trays[1].currentLevel, -3);

    std::vector<PrinterSupply> supplies;
    ASSERT_EQ(query.QuerySupplies(supplies), SNMP_STATUS_OK);
    ASSERT_EQ(supplies.size(), 4u);
    EXPECT_EQ(supplies[0].description, "Black Toner");
    EXPECT_EQ(supplies[0].level, 12000);

    std::vector<PrinterAlert> alerts;
    ASSERT_EQ(query.QueryAlerts(alerts), SNMP_STATUS_OK);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].description, "Yellow toner empty");
    EXPECT_EQ(alerts[0].code, 808);

    // GetIdentification is static and fills the given device from one host:port address.
    PrintingDevice device;
    ASSERT_EQ(PrintingDevice::GetIdentification(CKString("127.0.0.1:" + DeviceFixture::Get().SnmpPortText()), device,
                                                DeviceFixture::Settings()),
              SNMP_STATUS_OK);
    EXPECT_EQ(device.GetObjectId(), kPrinterObjectId);
}

}  // namespace
}  // namespace pdcore
