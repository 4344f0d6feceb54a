#pragma once

#include <string>
#include <vector>

#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore {

// The host's network interfaces and addresses, read when constructed.
class NetworkInterfaces {
public:
    NetworkInterfaces();

    const std::vector<NetworkInterfaceInfo>& GetInterfaces() const noexcept { return m_interfaces; }
    // IPv4 broadcast addresses of the interfaces that are up and not loopback: where a
    // device search is sent.
    std::vector<std::string> GetBroadcastAddresses() const;

private:
    std::vector<NetworkInterfaceInfo> m_interfaces;
};

}  // namespace pdcore
