#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore::comms {

// The SOAP 1.2 GetPrinterElements request addressed to endpointUrl for the element groups
// (qualified names such as "wprt:PrinterStatus").
std::string BuildGetPrinterElementsRequest(const std::string& endpointUrl,
                                           const std::vector<std::string>& elementNames);

// Reads a GetPrinterElements answer. Documents larger than the settings' limit, with a
// document type declaration, or not a SOAP 1.2 envelope are refused; entities are never
// loaded or expanded.
WsdStatus ParseGetPrinterElementsResponse(const CommsSettings& settings, const std::uint8_t* data, std::size_t size,
                                          GetPrinterElementsResponse& response);

WsdStatus GetPrinterElements(const CommsSettings& settings, const std::string& endpointUrl,
                             const std::vector<std::string>& elementNames, GetPrinterElementsResponse& response);

}  // namespace pdcore::comms
