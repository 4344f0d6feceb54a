/*
 * Reads the host's interfaces once, when constructed; later network changes need a new object.
 */
#include "pdcore/utilitiesstaticlib/NetworkInterfaces.h"

#include "pdcore/utilitiesstaticlib/CommsLibrary.h"

namespace pdcore {

NetworkInterfaces::NetworkInterfaces() : m_interfaces(GetCommsLibrary().GetNetworkInterfaces()) {}

std::vector<std::string> NetworkInterfaces::GetBroadcastAddresses() const {
    std::vector<std::string> addresses;
    for (const auto& entry : m_interfaces) {
        // All four conditions must hold; an entry with no broadcast address is skipped.
        if (entry.isUp && !entry.isLoopback && entry.canBroadcast && !entry.broadcastAddress.empty()) {
            addresses.push_back(entry.broadcastAddress);
        }
    }
    return addresses;
}

}  // namespace pdcore
