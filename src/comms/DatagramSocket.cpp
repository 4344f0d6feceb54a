/*
 * Wraps a UDP socket for exchanging datagrams with devices, and lists the local network
 * interfaces. Open binds a socket to a numeric address and pairs it with an eventfd. Receive polls
 * both descriptors, so a Stop from another thread writes the eventfd and ends a pending wait, and
 * every later one. The address family and bound port are fixed at Open, and SendTo only accepts
 * targets of that family. The destructor closes both descriptors.
 */
#include "pdcore/comms/DatagramSocket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace pdcore::comms {
namespace {

// Largest datagram kept; longer ones are cut by the kernel and reported as received.
constexpr std::size_t kMaxDatagram = 65535;

// Only numeric IPv4 or IPv6 text is accepted, never a host name, so no resolver is consulted. IPv4
// is tried first. Zeroing the storage beforehand leaves the IPv6 scope id and flow info at 0.
bool ToAddress(const std::string& text, unsigned short port, sockaddr_storage& address, socklen_t& length) {
    std::memset(&address, 0, sizeof(address));
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

// NI_NUMERICHOST keeps the conversion free of name lookups. The result is empty on any failure,
// including a null address such as a missing interface netmask.
std::string NumericHost(const sockaddr* address, socklen_t length) {
    char host[NI_MAXHOST];
    if (address == nullptr || getnameinfo(address, length, host, sizeof(host), nullptr, 0, NI_NUMERICHOST) != 0) {
        return std::string();
    }
    return host;
}

}  // namespace

std::unique_ptr<DatagramSocket> DatagramSocket::Open(const std::string& bindAddress, unsigned short port) {
    sockaddr_storage address;
    socklen_t length = 0;
    // An empty bind address means every IPv4 interface; listening on IPv6 requires passing "::"
    // explicitly.
    if (!ToAddress(bindAddress.empty() ? "0.0.0.0" : bindAddress, port, address, length)) return nullptr;
    const int family = address.ss_family;
    const int socket = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return nullptr;
    const int on = 1;
    // Allows SendTo to reach broadcast addresses, which discovery of devices on a subnet relies
    // on.
    setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        close(socket);
        return nullptr;
    }
    sockaddr_storage bound;
    socklen_t boundLength = sizeof(bound);
    // Reads back the port the kernel actually assigned, which differs from the request when port 0
    // was asked for.
    getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    const unsigned short localPort = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&bound)->sin_port
                                                             : reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    // The wake descriptor is non-blocking and created after bind, so a failure here closes the
    // socket and leaves nothing open.
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        close(socket);
        return nullptr;
    }
    return std::unique_ptr<DatagramSocket>(new DatagramSocket(socket, wake, family, localPort));
}

DatagramSocket::~DatagramSocket() {
    close(m_socket);
    close(m_wake);
}

bool DatagramSocket::SendTo(const std::string& address, unsigned short port, const std::vector<std::uint8_t>& bytes) {
    sockaddr_storage target;
    socklen_t length = 0;
    // A target whose family differs from the socket's is refused, since this socket can only send
    // to its own family.
    if (!ToAddress(address, port, target, length) || target.ss_family != m_family) return false;
    const ssize_t sent =
        sendto(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&target), length);
    // A short count counts as failure; for UDP a datagram is sent whole or not at all.
    return sent == static_cast<ssize_t>(bytes.size());
}

ReceiveStatus DatagramSocket::Receive(std::chrono::milliseconds timeout, Datagram& datagram) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so retries after EINTR or an empty wake-up do not extend the
    // total wait. Example: 500 ms timeout, interrupted after 200 ms, so the next poll waits about
    // 300 ms.
    const auto deadline = Clock::now() + timeout;
    while (true) {
        pollfd waits[2] = {{m_socket, POLLIN, 0}, {m_wake, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0) return ReceiveStatus::TimedOut;
        const int ready = poll(waits, 2, static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return ReceiveStatus::Failed;
        }
        if (ready == 0) return ReceiveStatus::TimedOut;
        // Stop takes priority over queued data: a stopped socket reports Stopped even when a
        // datagram is waiting.
        if (waits[1].revents != 0) return ReceiveStatus::Stopped;
        if (waits[0].revents == 0) continue;
        // The buffer is enlarged to the maximum before reading and shrunk to the received count
        // afterwards.
        datagram.bytes.resize(kMaxDatagram);
        sockaddr_storage sender;
        socklen_t length = sizeof(sender);
        // MSG_DONTWAIT means that if readiness vanished between poll and recvfrom, the loop goes
        // back to waiting instead of blocking past the deadline.
        const ssize_t received = recvfrom(m_socket, datagram.bytes.data(), datagram.bytes.size(), MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&sender), &length);
        if (received < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return ReceiveStatus::Failed;
        }
        datagram.bytes.resize(static_cast<std::size_t>(received));
        datagram.senderAddress = NumericHost(reinterpret_cast<sockaddr*>(&sender), length);
        datagram.senderPort = ntohs(sender.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&sender)->sin_port
                                                                : reinterpret_cast<sockaddr_in6*>(&sender)->sin6_port);
        return ReceiveStatus::Received;
    }
}

void DatagramSocket::Stop() {
    // An eventfd takes exactly eight bytes per write. The result is ignored: if the counter cannot
    // grow, the descriptor is already readable anyway.
    const std::uint64_t one = 1;
    // The descriptor stays readable from now on, so every later wait ends at once too.
    [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof(one));
}

// One entry per IPv4 or IPv6 address, so an interface with two addresses appears twice. The list
// is empty when getifaddrs fails.
std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
    std::vector<NetworkInterfaceInfo> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return result;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // getnameinfo needs the length that matches the family.
        const socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        NetworkInterfaceInfo info;
        info.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        info.address = NumericHost(entry->ifa_addr, length);
        info.netmask = NumericHost(entry->ifa_netmask, length);
        info.isIPv6 = family == AF_INET6;
        info.isUp = (entry->ifa_flags & IFF_UP) != 0;
        info.isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // Broadcast is reported only for IPv4, since IPv6 has no broadcast addresses.
        info.canBroadcast = (entry->ifa_flags & IFF_BROADCAST) != 0 && family == AF_INET;
        if (info.canBroadcast && entry->ifa_broadaddr != nullptr) {
            info.broadcastAddress = NumericHost(entry->ifa_broadaddr, length);
        }
        result.push_back(std::move(info));
    }
    // Freed only after every name and address has been copied into result.
    freeifaddrs(list);
    return result;
}

}  // namespace pdcore::comms
