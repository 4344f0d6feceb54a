/*
 * Tests the discovery pieces: the printer beacon against the fixture agent, the UDP socket server
 * on its own using two loopback sockets, and the list of network interfaces. Collector stores
 * every datagram it is handed. Once stopAfter datagrams have arrived, its false return asks the
 * server to end Listen. Only the beacon test needs the running fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DeviceFixture.h"
#include "pdcore/utilitiesstaticlib/CPrinterBeacon.h"
#include "pdcore/utilitiesstaticlib/CSocketServer.h"
#include "pdcore/utilitiesstaticlib/NetworkInterfaces.h"

namespace pdcore {
namespace {

class Collector : public ISocketServerCallback {
public:
    bool OnDatagram(const Datagram& datagram) override {
        received.push_back(datagram);
        // With stopAfter 2, the first datagram returns true (1 < 2) and the second returns false
        // (2 < 2 fails), which ends the listen.
        return received.size() < stopAfter;
    }
    std::vector<Datagram> received;
    std::size_t stopAfter = 100;
};

TEST(DiscoveryTest, BeaconFindsTheDeviceThatAnswers) {
    REQUIRE_DEVICE_FIXTURE();
    CPrinterBeacon beacon(DeviceFixture::Settings());
    // Only the listed address is asked. The 1500 ms is how long answers are gathered.
    const auto devices = beacon.Listen({"127.0.0.1"}, std::chrono::milliseconds(1500));
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].GetAddress(), "127.0.0.1");
    EXPECT_EQ(devices[0].GetObjectId(), "1.3.6.1.4.1.32473.8.62.1.20.1.18.1");
    EXPECT_EQ(devices[0].GetDescription(), "Test Printer 9000 (fixture)");

    // Another community gets no answer, so nothing is found.
    auto other = DeviceFixture::Settings();
    other.community = "someone-else";
    CPrinterBeacon unanswered(other);
    // The shorter 500 ms wait is enough here, since no answer is expected at all.
    EXPECT_TRUE(unanswered.Listen({"127.0.0.1"}, std::chrono::milliseconds(500)).empty());
}

TEST(DiscoveryTest, SocketServerHandsOverDatagramsAndStopsOnRequest) {
    Collector collector;
    collector.stopAfter = 2;
    CSocketServer server(collector);
    // Port 0 lets the system choose a free port, which GetLocalPort then reports.
    ASSERT_TRUE(server.Open("127.0.0.1", 0));
    ASSERT_NE(server.GetLocalPort(), 0);

    Collector senderSide;
    CSocketServer sender(senderSide);
    ASSERT_TRUE(sender.Open("127.0.0.1", 0));
    ASSERT_TRUE(sender.SendTo("127.0.0.1", server.GetLocalPort(), {1, 2, 3}));
    ASSERT_TRUE(sender.SendTo("127.0.0.1", server.GetLocalPort(), {4}));
    // Listen returns true here because the collector's false return stops it after the second
    // datagram, long before the 5-second limit.
    EXPECT_TRUE(server.Listen(std::chrono::seconds(5)));
    ASSERT_EQ(collector.received.size(), 2u);
    EXPECT_EQ(collector.received[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(collector.received[0].senderAddress, "127.0.0.1");
    // The reported sender port matches the sending socket's own bound port.
    EXPECT_EQ(collector.received[0].senderPort, sender.GetLocalPort());

    // A stop from another thread ends a long listen at once.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.Stop();
    });
    const auto start = std::chrono::steady_clock::now();
    // Listen also returns true when ended through Stop. The elapsed-time check shows it stopped
    // near the 100 ms sleep, not at the 30-second limit.
    EXPECT_TRUE(server.Listen(std::chrono::seconds(30)));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DiscoveryTest, SocketServerRefusesNamesAsBindAddresses) {
    Collector collector;
    CSocketServer server(collector);
    // Open accepts only numeric addresses, not host names. After a failed Open, Listen returns
    // false at once.
    EXPECT_FALSE(server.Open("localhost", 0));
    EXPECT_FALSE(server.Listen(std::chrono::milliseconds(10)));
}

TEST(DiscoveryTest, NetworkInterfacesIncludeTheLoopback) {
    NetworkInterfaces interfaces;
    bool loopback = false;
    for (const auto& entry : interfaces.GetInterfaces()) {
        if (entry.address == "127.0.0.1") {
            loopback = true;
            EXPECT_TRUE(entry.isLoopback);
            EXPECT_TRUE(entry.isUp);
            EXPECT_EQ(entry.netmask, "255.0.0.0");
        }
    }
    EXPECT_TRUE(loopback);
    // rfind with position 0 tests only for a "127." prefix, so no broadcast address may lie in the
    // loopback range.
    for (const auto& address : interfaces.GetBroadcastAddresses()) EXPECT_NE(address.rfind("127.", 0), 0u);
}

}  // namespace
}  // namespace pdcore
