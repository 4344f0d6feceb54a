#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore {

// Receives what a CSocketServer hears.
class ISocketServerCallback {
public:
    virtual ~ISocketServerCallback() = default;
    // Return false to end the listening early.
    virtual bool OnDatagram(const Datagram& datagram) = 0;
};

// Listens for datagrams (device announcements and answers) for a bounded time. Stop, from
// any thread, ends a Listen at once.
class CSocketServer {
public:
    explicit CSocketServer(ISocketServerCallback& callback) : m_callback(callback) {}

    // Binds the socket (numeric address; port 0 picks a free one). Binds the communications
    // library on first use.
    bool Open(const std::string& bindAddress, unsigned short port);
    unsigned short GetLocalPort() const;
    bool SendTo(const std::string& address, unsigned short port, const std::vector<std::uint8_t>& bytes);

    // Hands every datagram to the callback until window has passed, the callback declines,
    // or Stop. False when the socket is not open or failed.
    bool Listen(std::chrono::milliseconds window);
    void Stop();

private:
    ISocketServerCallback& m_callback;
    mutable std::mutex m_lock;
    std::unique_ptr<IDatagramSocket> m_socket;
    bool m_stopRequested = false;
};

}  // namespace pdcore
