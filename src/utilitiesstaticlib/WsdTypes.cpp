/*
 * Formats WSD printer status data as text, looks up response elements by name, and gives text for
 * WSD statuses.
 */
#include "pdcore/utilitiesstaticlib/WsdTypes.h"

namespace pdcore {

std::string PrinterStatusGroupData::Dump() const {
    std::string text = "PrinterCurrentTime: " + currentTime + "\nPrinterState: " + state +
                       "\nPrinterPrimaryStateReason: " + primaryStateReason + "\nPrinterStateReasons:";
    // Each reason is preceded by a space; an empty list leaves "PrinterStateReasons:" with nothing
    // after it.
    for (const auto& reason : stateReasons) text += " " + reason;
    return text + "\n";
}

// Linear, exact and case-sensitive match. With duplicate names the first wins, and nullptr means
// absent. The pointer stays valid only until elements changes.
const ElementData* GetPrinterElementsResponse::Find(const std::string& name) const {
    for (const auto& element : elements) {
        if (element.name == name) return &element;
    }
    return nullptr;
}

const char* GetWsdStatusText(WsdStatus status) noexcept {
    switch (status) {
        case WsdStatus::Ok:
            return "ok";
        case WsdStatus::TransportFailure:
            return "no answer from the device";
        case WsdStatus::Fault:
            return "the device refused the request";
        case WsdStatus::TooLarge:
            return "answer too large";
        case WsdStatus::Malformed:
            return "malformed answer";
    }
    // Reached only for values outside the listed enumerators.
    return "unknown";
}

}  // namespace pdcore
