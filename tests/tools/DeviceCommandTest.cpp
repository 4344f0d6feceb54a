/*
 * Runs "device probe" against an SNMP device fixture whose port is read from the file named by
 * PDCORE_DEVICE_FIXTURE. It also probes a loopback UDP socket that never replies. The tests check
 * the printed identity, tray, supply and alert lines, the timeout path, and the exit statuses: 2
 * for bad command lines and 3 for bad addresses.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

// The SNMP port of the device fixture that CTest starts around this test.
std::string FixtureSnmpPort() {
    // Without the variable, an empty path is opened, nothing is read and an empty port is
    // returned, which the probe test reports as a failure.
    const char* path = std::getenv("PDCORE_DEVICE_FIXTURE");
    std::ifstream file(path != nullptr ? path : "");
    for (std::string line; std::getline(file, line);) {
        // 10 is the length of "SNMP_PORT=", so the rest of the line is the port.
        if (line.rfind("SNMP_PORT=", 0) == 0) return line.substr(10);
    }
    return std::string();
}

TEST(DeviceCommandTest, ProbePrintsIdentityTraysSuppliesAndAlerts) {
    const std::string port = FixtureSnmpPort();
    ASSERT_FALSE(port.empty()) << "run through ctest, which starts the device fixture";
    const Outcome result = RunTool({"device", "probe", "127.0.0.1:" + port, "--community", "pdtest"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Each expected line is matched exactly, including its double-space separators, anywhere in
    // the output.
    for (const char* expected :
         {"description: Test Printer 9000 (fixture)", "object identifier: 1.3.6.1.4.1.32473.8.62.1.20.1.18.1",
          "name: fixture-printer", "1.1  Tray 1  level 350/500 (70%)  media Plain Paper",
          "1.2  Bypass Tray  level some/250  media Card Stock", "1.1  Black Toner  level 12000/20000 (60%)",
          "1.4  Yellow Toner  level 0/15000 (0%)", "1.1  severity 3  code 808  Yellow toner empty"}) {
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
    }
}

TEST(DeviceCommandTest, ADeviceThatDoesNotAnswerFailsWithinTheTimeout) {
    // A bound socket that never answers.
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is zero from value initialisation, so the system picks a free port, which
    // getsockname then reads back.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    // ntohs converts the port from network byte order before it is put into the address text.
    const std::string target = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    const auto start = std::chrono::steady_clock::now();
    const Outcome result =
        RunTool({"device", "probe", target, "--community", "secret-community-text", "--timeout", "300"});
    // The socket is closed only after the tool returns, so it stays bound and silent for the whole
    // probe.
    close(silent);
    // The 3 s bound leaves room above the 600 ms that the message is expected to report for
    // --timeout 300.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("did not identify itself"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("after 600 ms"), std::string::npos) << result.err;
    // The community text must appear in neither output stream.
    EXPECT_EQ((result.out + result.err).find("secret-community-text"), std::string::npos);
}

TEST(DeviceCommandTest, BadCommandLinesAndAddressesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Malformed arguments exit with 2. A port above 65535, a "unix:" address and a host with a
    // space get past argument parsing but fail as addresses with 3.
    for (const Case& item :
         {Case{{"device"}, 2}, Case{{"device", "scan"}, 2}, Case{{"device", "probe"}, 2},
          Case{{"device", "probe", "127.0.0.1", "--community"}, 2},
          Case{{"device", "probe", "127.0.0.1", "--timeout", "0"}, 2},
          Case{{"device", "probe", "127.0.0.1", "--verbose"}, 2}, Case{{"device", "probe", "a", "b"}, 2},
          Case{{"device", "probe", "127.0.0.1:99999"}, 3}, Case{{"device", "probe", "unix:/tmp/agent"}, 3},
          Case{{"device", "probe", "bad host"}, 3}}) {
        const Outcome result = RunTool(item.args);
        // args.back() identifies the case in the failure message.
        EXPECT_EQ(result.status, item.status) << item.args.back() << ": " << result.err;
        EXPECT_FALSE(result.err.empty());
    }
}

}  // namespace
