#pragma once

#include <compare>
#include <string>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/utilitiesstaticlib/CommsSettings.h"

namespace pdcore {

// A device found on the network: its address and what it says about itself.
class PrintingDevice {
public:
    PrintingDevice() = default;
    PrintingDevice(std::string address, std::string description, std::string objectId)
        : m_address(std::move(address)), m_description(std::move(description)), m_objectId(std::move(objectId)) {}

    const std::string& GetAddress() const noexcept { return m_address; }
    const std::string& GetDescription() const noexcept { return m_description; }
    const std::string& GetObjectId() const noexcept { return m_objectId; }

    // Asks the device at address (host, optionally ":port") over SNMP; returns an SnmpStatus
    // and fills device when the device answered with its description and identity.
    static int GetIdentification(const CKString& address, PrintingDevice& device,
                                 const CommsSettings& settings = CommsSettings());

    // Devices are the same when their addresses are.
    friend bool operator==(const PrintingDevice& a, const PrintingDevice& b) noexcept {
        return a.m_address == b.m_address;
    }
    friend std::strong_ordering operator<=>(const PrintingDevice& a, const PrintingDevice& b) noexcept {
        return a.m_address <=> b.m_address;
    }

private:
    std::string m_address;
    std::string m_description;
    std::string m_objectId;
};

}  // namespace pdcore
