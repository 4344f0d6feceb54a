// Decoding of device answers, fed directly to the communications library.

#include <gtest/gtest.h>
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pdcore/comms/SnmpMessageCodec.h"
#include "pdcore/comms/WsdMessages.h"

namespace pdcore::comms {
namespace {

// An answer message as an agent would send it, built with net-snmp.
std::vector<std::uint8_t> BuildAnswer(const std::string& community, std::int32_t requestId) {
    // The session exists only to give snmp_build the version and community. The PDU gets its own
    // copy of the community from netsnmp_memdup because snmp_free_pdu releases it, while the
    // session's pointer stays borrowed from the caller's string.
    netsnmp_session session;
    snmp_sess_init(&session);
    session.version = SNMP_VERSION_2c;
    session.community = reinterpret_cast<u_char*>(const_cast<char*>(community.data()));
    session.community_len = community.size();
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_RESPONSE);
    pdu->reqid = requestId;
    pdu->version = SNMP_VERSION_2c;
    pdu->securityModel = SNMP_SEC_MODEL_SNMPv2c;
    pdu->community = static_cast<u_char*>(netsnmp_memdup(community.data(), community.size()));
    pdu->community_len = community.size();
    // The identifier lengths passed below (9, 9 and 13) are the element counts of these arrays. An
    // object-id value is passed with its size in bytes instead.
    oid descr[] = {1, 3, 6, 1, 2, 1, 1, 1, 0};
    oid objectId[] = {1, 3, 6, 1, 2, 1, 1, 2, 0};
    oid level[] = {1, 3, 6, 1, 2, 1, 43, 11, 1, 1, 9, 1, 1};
    oid printer[] = {1, 3, 6, 1, 4, 1, 32473, 8, 62, 1, 20, 1, 18, 1};
    const char text[] = "Test Printer";
    snmp_pdu_add_variable(pdu, descr, 9, ASN_OCTET_STR, text, sizeof(text) - 1);
    snmp_pdu_add_variable(pdu, objectId, 9, ASN_OBJECT_ID, printer, sizeof(printer));
    // The value is a long, since net-snmp reads an ASN_INTEGER value as a long.
    long value = -3;
    snmp_pdu_add_variable(pdu, level, 13, ASN_INTEGER, &value, sizeof(value));
    std::size_t capacity = 2048;
    std::size_t offset = 0;
    // The buffer is passed by address so that snmp_build can enlarge it, which is why malloc and
    // free are used.
    u_char* buffer = static_cast<u_char*>(std::malloc(capacity));
    EXPECT_EQ(snmp_build(&buffer, &capacity, &offset, &session, pdu), 0);
    // With reverse encoding the message is written backward from the buffer's end, so its offset
    // bytes end at buffer + capacity; otherwise they start at buffer.
    const u_char* start = netsnmp_ds_get_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_REVERSE_ENCODE)
                              ? buffer + capacity - offset
                              : buffer;
    std::vector<std::uint8_t> bytes(start, start + offset);
    std::free(buffer);
    snmp_free_pdu(pdu);
    return bytes;
}

// The community matches BuildAnswer's "pdtest", because decoding refuses answers for any other
// community.
CommsSettings Settings() {
    CommsSettings settings;
    settings.community = "pdtest";
    return settings;
}

TEST(AnswerDecodingTest, DecodesAnAgentsAnswer) {
    const auto bytes = BuildAnswer("pdtest", 4711);
    std::int32_t requestId = 0;
    CSimpleOIDList list;
    ASSERT_EQ(DecodeSnmpAnswer(Settings(), bytes.data(), bytes.size(), requestId, list), SNMP_STATUS_OK);
    EXPECT_EQ(requestId, 4711);
    ASSERT_EQ(list.GetSize(), 3u);
    EXPECT_EQ(list[0].GetOID(), "1.3.6.1.2.1.1.1.0");
    EXPECT_EQ(list[0].GetString(), "Test Printer");
    // The object-id value comes back as dotted text without a leading dot.
    EXPECT_EQ(list[1].GetString(), "1.3.6.1.4.1.32473.8.62.1.20.1.18.1");
    EXPECT_EQ(list[2].GetInteger(), -3);
}

TEST(AnswerDecodingTest, TruncatedOrAlteredAnswersAreMalformed) {
    const auto bytes = BuildAnswer("pdtest", 1);
    // Every strict prefix, from empty up to one byte short, must be MALFORMED, so the decoder has
    // to notice any missing part.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::int32_t requestId = 0;
        CSimpleOIDList list;
        EXPECT_EQ(DecodeSnmpAnswer(Settings(), bytes.data(), length, requestId, list), SNMP_STATUS_MALFORMED)
            << "length " << length;
    }
    // Every single-byte change decodes to something or is refused; none may crash.
    for (std::size_t position = 0; position < bytes.size(); ++position) {
        auto altered = bytes;
        // XOR with 0xff flips every bit of one byte. The result is not checked, only that decoding
        // returns.
        altered[position] ^= 0xff;
        std::int32_t requestId = 0;
        CSimpleOIDList list;
        DecodeSnmpAnswer(Settings(), altered.data(), altered.size(), requestId, list);
    }
    // An answer for another community is not ours; a request is not an answer.
    const auto foreign = BuildAnswer("other", 1);
    std::int32_t requestId = 0;
    CSimpleOIDList list;
    EXPECT_EQ(DecodeSnmpAnswer(Settings(), foreign.data(), foreign.size(), requestId, list), SNMP_STATUS_MALFORMED);
    CSimpleOIDList asked;
    asked.AddOID("1.3.6.1.2.1.1.1.0");
    // The builder returns an empty vector when it fails, which the next line rules out.
    const auto request = BuildSnmpGetRequest(Settings(), asked, 5);
    ASSERT_FALSE(request.empty());
    EXPECT_EQ(DecodeSnmpAnswer(Settings(), request.data(), request.size(), requestId, list), SNMP_STATUS_MALFORMED);
}

std::string ReadFixture(const char* name) {
    // If the file cannot be opened, the result is an empty string, which Parse then reports as
    // Malformed.
    std::ifstream file(std::string(PDCORE_DEVICE_FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

WsdStatus Parse(const std::string& text, GetPrinterElementsResponse& response,
                const CommsSettings& settings = CommsSettings()) {
    return ParseGetPrinterElementsResponse(settings, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                           response);
}

TEST(AnswerDecodingTest, WsdAnswersAreParsedWithinLimits) {
    const std::string answer = ReadFixture("wsd_response.xml");
    GetPrinterElementsResponse response;
    ASSERT_EQ(Parse(answer, response), WsdStatus::Ok);
    EXPECT_EQ(response.printerStatus.state, "Idle");
    EXPECT_EQ(response.elements.size(), 3u);

    CommsSettings small;
    // A limit one byte smaller than the answer is enough to refuse it as TooLarge.
    small.maxHttpBytes = answer.size() - 1;
    EXPECT_EQ(Parse(answer, response, small), WsdStatus::TooLarge);

    // Every prefix parses or is refused without crashing.
    for (std::size_t length = 0; length < answer.size(); length += 7) {
        Parse(answer.substr(0, length), response);
    }
    struct Case {
        const char* text;
        WsdStatus expected;
    };
    for (const Case& item : {
             // The DOCTYPE case differs from the final Ok case only by its entity declaration, so
             // any document declaring entities is refused. An empty PrinterElements is still a
             // valid answer.
             Case{"", WsdStatus::Malformed},
             Case{"<x/>", WsdStatus::Malformed},
             Case{"<Envelope><Body/></Envelope>", WsdStatus::Malformed},
             Case{"<s:Envelope xmlns:s='http://www.w3.org/2003/05/soap-envelope'><s:Body/></s:Envelope>",
                  WsdStatus::Malformed},
             Case{"<!DOCTYPE s [<!ENTITY a 'b'>]><s:Envelope xmlns:s='http://www.w3.org/2003/05/soap-envelope'>"
                  "<s:Body><GetPrinterElementsResponse><PrinterElements/></GetPrinterElementsResponse></s:Body>"
                  "</s:Envelope>",
                  WsdStatus::Malformed},
             Case{"<s:Envelope xmlns:s='http://www.w3.org/2003/05/soap-envelope'><s:Body><GetPrinterElementsResponse>"
                  "<PrinterElements/></GetPrinterElementsResponse></s:Body></s:Envelope>",
                  WsdStatus::Ok},
         }) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(Parse(item.text, response), item.expected);
    }
}

TEST(AnswerDecodingTest, WsdRequestEscapesWhatItCarries) {
    // The '&', '<' and '>' in both the address and the element name must come out as XML entities.
    const std::string request =
        BuildGetPrinterElementsRequest("http://127.0.0.1/wsd?a=1&b=<2>", {"wprt:Printer<Status>"});
    EXPECT_NE(request.find("http://127.0.0.1/wsd?a=1&amp;b=&lt;2&gt;"), std::string::npos);
    EXPECT_NE(request.find("wprt:Printer&lt;Status&gt;"), std::string::npos);
    EXPECT_NE(request.find("http://www.w3.org/2003/05/soap-envelope"), std::string::npos);
    EXPECT_NE(request.find("GetPrinterElementsRequest"), std::string::npos);
}

}  // namespace
}  // namespace pdcore::comms
