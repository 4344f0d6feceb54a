#pragma once

#include <map>
#include <string>
#include <vector>

namespace pdcore {

// The printer status element group of a device web-services answer.
struct PrinterStatusGroupData {
    std::string currentTime;
    std::string state;  // e.g. "Idle", "Processing", "Stopped"
    std::string primaryStateReason;
    std::vector<std::string> stateReasons;

    // One "name: value" line per field, for diagnostics.
    std::string Dump() const;
};

// One element group of the answer: its qualified name, whether the device had it, and the
// text of its simple child elements by local name.
struct ElementData {
    std::string name;
    bool valid = false;
    std::map<std::string, std::string> values;
};

struct GetPrinterElementsResponse {
    std::vector<ElementData> elements;
    bool hasPrinterStatus = false;
    PrinterStatusGroupData printerStatus;

    const ElementData* Find(const std::string& name) const;
};

// Outcome of a device web-services query.
enum class WsdStatus {
    Ok,
    TransportFailure,  // no connection, timeout, HTTP error without a SOAP fault
    Fault,             // the device answered with a SOAP fault
    TooLarge,          // the answer exceeded the size limit
    Malformed,         // the answer is not the expected SOAP document
};

const char* GetWsdStatusText(WsdStatus status) noexcept;

}  // namespace pdcore
