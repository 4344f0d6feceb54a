#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/utilitiesstaticlib/CSNMPTransaction.h"

namespace pdcore {

// What a printer says about itself in the standard MIBs.
struct PrinterIdentification {
    std::string description;  // sysDescr
    std::string objectId;     // sysObjectID
    std::string name;         // sysName
    std::string location;     // sysLocation
};

struct PrinterInputTray {
    std::string index;  // row index, e.g. "1.2"
    std::string name;
    std::string mediaName;
    std::optional<std::int64_t> maxCapacity;
    std::optional<std::int64_t> currentLevel;  // negative: the device's "unknown"/"some" codes
};

struct PrinterSupply {
    std::string index;
    std::string description;
    std::optional<std::int64_t> maxCapacity;
    std::optional<std::int64_t> level;
};

struct PrinterAlert {
    std::string index;
    std::string description;
    std::optional<std::int64_t> severity;
    std::optional<std::int64_t> code;
};

// Printer identification and Printer MIB tables over SNMP. Every query returns an SnmpStatus.
class CQuerySNMPPrinterInfo {
public:
    // deviceAddress: host name or address, optionally with ":port".
    explicit CQuerySNMPPrinterInfo(CKString deviceAddress, CommsSettings settings = CommsSettings());

    // Opens the session (binding the communications library); false when the address is
    // unusable.
    bool Connect();
    int QueryIdentification(PrinterIdentification& identification);
    int QueryInputTrays(std::vector<PrinterInputTray>& trays);
    int QuerySupplies(std::vector<PrinterSupply>& supplies);
    int QueryAlerts(std::vector<PrinterAlert>& alerts);

private:
    CKString m_deviceAddress;
    CSNMPTransaction m_transaction;
};

}  // namespace pdcore
