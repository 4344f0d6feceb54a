/*
 * Owns the datagram socket behind a listener. Open binds it, SendTo sends through it, and Listen
 * receives until a deadline while passing each datagram to the callback. The mutex and
 * m_stopRequested let Stop, called from another thread, reach the socket even while Open is
 * replacing it.
 */
#include "pdcore/utilitiesstaticlib/CSocketServer.h"

#include "pdcore/utilitiesstaticlib/CommsLibrary.h"

namespace pdcore {

bool CSocketServer::Open(const std::string& bindAddress, unsigned short port) {
    auto socket = GetCommsLibrary().OpenDatagramSocket(bindAddress, port);
    std::lock_guard guard(m_lock);
    m_socket = std::move(socket);
    // A Stop that arrived before this socket existed is applied to the new one at once, so the
    // request is not lost.
    if (m_socket && m_stopRequested) m_socket->Stop();
    return m_socket != nullptr;
}

unsigned short CSocketServer::GetLocalPort() const {
    std::lock_guard guard(m_lock);
    return m_socket ? m_socket->GetLocalPort() : 0;
}

bool CSocketServer::SendTo(const std::string& address, unsigned short port, const std::vector<std::uint8_t>& bytes) {
    return m_socket && m_socket->SendTo(address, port, bytes);
}

bool CSocketServer::Listen(std::chrono::milliseconds window) {
    if (!m_socket) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + window;
    Datagram datagram;
    while (true) {
        // The time left is recomputed on every pass, so arriving datagrams do not stretch the
        // window, and a deadline less than a millisecond away counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return true;
        switch (m_socket->Receive(left, datagram)) {
            case ReceiveStatus::Received:
                if (!m_callback.OnDatagram(datagram)) return true;
                break;
            case ReceiveStatus::TimedOut:
            case ReceiveStatus::Stopped:
                return true;
            case ReceiveStatus::Failed:
                return false;
        }
    }
}

void CSocketServer::Stop() {
    std::lock_guard guard(m_lock);
    m_stopRequested = true;
    if (m_socket) m_socket->Stop();
}

}  // namespace pdcore
