#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "pdcore/utilitiesstaticlib/CSocketServer.h"
#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/PrintingDevice.h"

namespace pdcore {

// Finds devices: sends one SNMP identification request to each target (device or broadcast
// addresses, numeric) and collects the answers that match it for a bounded time.
class CPrinterBeacon : private ISocketServerCallback {
public:
    explicit CPrinterBeacon(CommsSettings settings = CommsSettings());

    // Devices that answered within window, ordered by address, each once. Stop ends it early.
    std::vector<PrintingDevice> Listen(const std::vector<std::string>& targets, std::chrono::milliseconds window);
    void Stop();

private:
    bool OnDatagram(const Datagram& datagram) override;

    CommsSettings m_settings;
    CSocketServer m_server;
    std::int32_t m_requestId = 0;
    std::vector<PrintingDevice> m_found;
};

}  // namespace pdcore
