#pragma once

#include <memory>
#include <string>

#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore::comms {

// A UDP socket; Receive waits on the socket and on a wake-up descriptor, so a Stop from any
// thread ends a wait at once.
class DatagramSocket : public IDatagramSocket {
public:
    // nullptr when the address is not numeric or the socket cannot be bound.
    static std::unique_ptr<DatagramSocket> Open(const std::string& bindAddress, unsigned short port);
    ~DatagramSocket() override;
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    unsigned short GetLocalPort() const override { return m_port; }
    bool SendTo(const std::string& address, unsigned short port, const std::vector<std::uint8_t>& bytes) override;
    ReceiveStatus Receive(std::chrono::milliseconds timeout, Datagram& datagram) override;
    void Stop() override;

private:
    DatagramSocket(int socket, int wake, int family, unsigned short port)
        : m_socket(socket), m_wake(wake), m_family(family), m_port(port) {}

    int m_socket;
    int m_wake;
    int m_family;
    unsigned short m_port;
};

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();

}  // namespace pdcore::comms
