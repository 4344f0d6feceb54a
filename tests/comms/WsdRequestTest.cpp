/*
 * Tests a WSD GetPrinterElements request against the device fixture's HTTP server. The first test
 * reads printer element groups from a working endpoint. The second checks that bad answers map to
 * distinct statuses. The third checks that unusable addresses are refused. Every test builds its
 * request from the same settings. A fresh GetPrinterElementsResponse is made for each address or
 * path, so data from one case cannot show up in the next. Only the first two tests need the
 * fixture. The third expects failure before any server is reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "DeviceFixture.h"
#include "pdcore/utilitiesstaticlib/KavonWsdRequest.h"

namespace pdcore {
namespace {

// Three groups are asked for. The third is expected to come back as an entry that is present but
// not valid, rather than being left out of the response.
const std::vector<std::string> kGroups = {"wprt:PrinterStatus", "wprt:PrinterDescription", "vndr:ContextRestrictions"};

// The byte cap is 1024 * 1024 = 1048576, which the /wsd-big answer must exceed to give TooLarge.
// wsdPath is the path used when the caller passes only a device address, as the second pass of the
// first test does.
CommsSettings WsdSettings() {
    CommsSettings settings;
    settings.httpTimeout = std::chrono::milliseconds(5000);
    settings.maxHttpBytes = 1024 * 1024;
    settings.wsdPath = "/wsd";
    return settings;
}

std::string Url(const char* path) {
    return "http://" + DeviceFixture::Get().HttpAddress() + path;
}

TEST(WsdRequestTest, ReadsThePrinterElementGroups) {
    REQUIRE_DEVICE_FIXTURE();
    KavonWsdRequest request(WsdSettings());
    // By endpoint URL, and by device address at the settings' path.
    for (const std::string& address : {Url("/wsd"), DeviceFixture::Get().HttpAddress()}) {
        // SCOPED_TRACE tags any failure with the address, so the URL pass and the bare-address
        // pass can be told apart.
        SCOPED_TRACE(address);
        GetPrinterElementsResponse response;
        // ASSERT is used rather than EXPECT because every later check reads the response and would
        // mean nothing if the call failed.
        ASSERT_EQ(request.GetPrinterElements(CKString(address), kGroups, response), WsdStatus::Ok);
        ASSERT_TRUE(response.hasPrinterStatus);
        EXPECT_EQ(response.printerStatus.state, "Idle");
        EXPECT_EQ(response.printerStatus.primaryStateReason, "MediaLow");
        EXPECT_EQ(response.printerStatus.stateReasons, (std::vector<std::string>{"MediaLow", "MarkerSupplyEmpty"}));
        // Dump must render the state in the "PrinterState: <state>" form.
        EXPECT_NE(response.printerStatus.Dump().find("PrinterState: Idle"), std::string::npos);
        const ElementData* description = response.Find("wprt:PrinterDescription");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->values.at("PrinterName"), "Test Printer 9000");
        const ElementData* missing = response.Find("vndr:ContextRestrictions");
        ASSERT_NE(missing, nullptr);
        // The group has an entry that Find returns, but its valid flag is false.
        EXPECT_FALSE(missing->valid);
    }
}

TEST(WsdRequestTest, RefusesEntitiesFaultsAndOversizedAnswers) {
    REQUIRE_DEVICE_FIXTURE();
    KavonWsdRequest request(WsdSettings());
    struct Case {
        const char* path;
        WsdStatus expected;
    };
    // Each path maps to exactly one status. /missing has no handler, and it is expected to count
    // as a transport failure rather than a fault.
    for (const Case& item : {Case{"/wsd-entity", WsdStatus::Malformed}, Case{"/wsd-fault", WsdStatus::Fault},
                             Case{"/wsd-big", WsdStatus::TooLarge}, Case{"/missing", WsdStatus::TransportFailure}}) {
        SCOPED_TRACE(item.path);
        GetPrinterElementsResponse response;
        EXPECT_EQ(request.GetPrinterElements(CKString(Url(item.path)), kGroups, response), item.expected);
        // A failed call must leave the response as it was built: no status flag and no element
        // entries.
        EXPECT_FALSE(response.hasPrinterStatus);
        EXPECT_TRUE(response.elements.empty());
    }
}

// There is no REQUIRE_DEVICE_FIXTURE here, because these addresses are expected to fail with or
// without a running server.
TEST(WsdRequestTest, UnusableAddressesFailWithoutARequest) {
    KavonWsdRequest request(WsdSettings());
    // The cases are an empty address, a non-http scheme, a host containing a space, and port 0.
    for (const char* address : {"", "ftp://127.0.0.1/", "host name", "127.0.0.1:0"}) {
        SCOPED_TRACE(address);
        GetPrinterElementsResponse response;
        EXPECT_EQ(request.GetPrinterElements(CKString(address), kGroups, response), WsdStatus::TransportFailure);
    }
}

}  // namespace
}  // namespace pdcore
