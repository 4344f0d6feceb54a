/*
 * Exercises KHttp against the fixture's HTTP and HTTPS servers: downloads and a redirect, the
 * answer size limit, HTTP errors and timeouts, refusal of unsafe URLs, and the TLS trust modes.
 * After each DownloadHttpContent call, GetLastResult tells why it failed through a status and, for
 * HTTP errors, the code. HttpSettings gives a 2 s connect timeout, a 5 s overall timeout and a 1
 * MiB answer limit. The URL test needs no fixture, because every case is refused before any
 * connection.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "DeviceFixture.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/utilitiesstaticlib/KHttp.h"

namespace pdcore {
namespace {

CommsSettings HttpSettings() {
    CommsSettings settings;
    settings.httpConnectTimeout = std::chrono::milliseconds(2000);
    settings.httpTimeout = std::chrono::milliseconds(5000);
    settings.maxHttpBytes = 1024 * 1024;
    return settings;
}

TEST(HttpTest, DownloadsADeviceDocument) {
    REQUIRE_DEVICE_FIXTURE();
    KHttp http(CKString(DeviceFixture::Get().HttpAddress()), HttpSettings());
    ByteBuffer content;
    // The path may be given without a leading slash and with a query string.
    ASSERT_TRUE(http.DownloadHttpContent("device.xml?activejobstatus=1", content));
    EXPECT_NE(content.GetAsString().find("<activeJobs"), std::string::npos);
    // A redirect on the same device is followed.
    ASSERT_TRUE(http.DownloadHttpContent("/redirect", content));
    // The same buffer is reused, and the redirected download fills it again with the same
    // document.
    EXPECT_NE(content.GetAsString().find("<activeJobs"), std::string::npos);
}

TEST(HttpTest, AnswersLargerThanTheLimitAreRefused) {
    REQUIRE_DEVICE_FIXTURE();
    KHttp http(CKString(DeviceFixture::Get().HttpAddress()), HttpSettings());
    // Both paths must hit the 1 MiB limit. The buffer, preset to "old", must come back empty,
    // holding neither stale nor partial data.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        ByteBuffer content = ByteBuffer::FromString("old");
        EXPECT_FALSE(http.DownloadHttpContent(path, content));
        EXPECT_EQ(http.GetLastResult().status, HttpStatus::TooLarge);
        EXPECT_TRUE(content.IsEmpty());
    }
}

TEST(HttpTest, ErrorsAndSlowAnswersFail) {
    REQUIRE_DEVICE_FIXTURE();
    auto settings = HttpSettings();
    // The overall timeout is cut to 500 ms, so /slow fails as a transport failure well inside the
    // 3 seconds checked below.
    settings.httpTimeout = std::chrono::milliseconds(500);
    KHttp http(CKString(DeviceFixture::Get().HttpAddress()), settings);
    ByteBuffer content;
    EXPECT_FALSE(http.DownloadHttpContent("/missing", content));
    EXPECT_EQ(http.GetLastResult().status, HttpStatus::HttpError);
    // A 404 counts as HttpError, and the numeric code is kept in the result.
    EXPECT_EQ(http.GetLastResult().httpCode, 404);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(http.DownloadHttpContent("/slow", content));
    EXPECT_EQ(http.GetLastResult().status, HttpStatus::TransportFailure);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HttpTest, AddressesAndPathsThatWouldChangeTheTargetAreRefused) {
    struct Case {
        const char* address;
        const char* path;
    };
    // The cases are a port above 65535, a space in the host, user information before '@', a space
    // in the path, a path beginning with '//', a fragment, and a scheme in place of a host. Each
    // must be refused as BadUrl.
    for (const Case& item :
         {Case{"127.0.0.1:99999", "/"}, Case{"evil host", "/"}, Case{"a@b", "/"}, Case{"127.0.0.1", "/a b"},
          Case{"127.0.0.1", "//other.host/x"}, Case{"127.0.0.1", "/x#frag"}, Case{"file:", "/etc/passwd"}}) {
        SCOPED_TRACE(std::string(item.address) + " " + item.path);
        KHttp http{CKString(item.address)};
        ByteBuffer content;
        EXPECT_FALSE(http.DownloadHttpContent(item.path, content));
        EXPECT_EQ(http.GetLastResult().status, HttpStatus::BadUrl);
    }
    // Space, '&', '=' and '/' are all percent-encoded with upper-case hex digits.
    EXPECT_EQ(KHttp::EscapeQueryValue("a b&c=d/e"), "a%20b%26c%3Dd%2Fe");
}

TEST(HttpTest, DeviceCertificatesAreVerifiedUnlessPinnedOrExplicitlyTrusted) {
    REQUIRE_DEVICE_FIXTURE();
    const auto& fixture = DeviceFixture::Get();
    if (fixture.Value("CERT").empty()) GTEST_SKIP() << "the fixture has no HTTPS server (no openssl)";
    ByteBuffer content;

    // All HTTPS cases pass true as the third argument. With default trust settings the fixture's
    // certificate is not accepted, so the download fails as TlsFailure.
    KHttp verified(CKString(fixture.HttpsAddress()), HttpSettings(), true);
    EXPECT_FALSE(verified.DownloadHttpContent("/device.xml", content));
    EXPECT_EQ(verified.GetLastResult().status, HttpStatus::TlsFailure);

    auto withAuthority = HttpSettings();
    // Naming the fixture's certificate file as the authority makes the same server acceptable.
    withAuthority.tlsCaFile = fixture.Value("CERT");
    KHttp trusted(CKString(fixture.HttpsAddress()), withAuthority, true);
    EXPECT_TRUE(trusted.DownloadHttpContent("/device.xml", content));

    auto pinned = HttpSettings();
    pinned.tlsTrust = TlsTrust::PinnedPublicKey;
    // The fixture file supplies the matching public-key pin.
    pinned.tlsPinnedPublicKey = fixture.Value("PIN");
    KHttp pinnedHttp(CKString(fixture.HttpsAddress()), pinned, true);
    EXPECT_TRUE(pinnedHttp.DownloadHttpContent("/device.xml", content));

    // Replacing the fixture's pin with another value must make the handshake fail.
    pinned.tlsPinnedPublicKey = "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    KHttp otherPin(CKString(fixture.HttpsAddress()), pinned, true);
    EXPECT_FALSE(otherPin.DownloadHttpContent("/device.xml", content));
    EXPECT_EQ(otherPin.GetLastResult().status, HttpStatus::TlsFailure);

    // A pin without a key does not turn verification off.
    pinned.tlsPinnedPublicKey.clear();
    KHttp noPin(CKString(fixture.HttpsAddress()), pinned, true);
    EXPECT_FALSE(noPin.DownloadHttpContent("/device.xml", content));
    EXPECT_EQ(noPin.GetLastResult().status, HttpStatus::TlsFailure);

    // Turning verification off works, and is said every time.
    auto unverified = HttpSettings();
    unverified.tlsTrust = TlsTrust::Unverified;
    std::string logged;
    // SetSink returns the previous sink, which is put back right after the download. That way the
    // lambda, which holds logged by reference, is never called after this test.
    const auto previous = Logger::SetSink([&](LogLevel, const std::string& line) { logged += line; });
    KHttp relaxed(CKString(fixture.HttpsAddress()), unverified, true);
    EXPECT_TRUE(relaxed.DownloadHttpContent("/device.xml", content));
    Logger::SetSink(previous);
    EXPECT_NE(logged.find("without certificate verification"), std::string::npos);
}

}  // namespace
}  // namespace pdcore
