#pragma once

#include <string>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/WsdTypes.h"

namespace pdcore {

// Device web-services queries. The first query binds the communications library.
class KavonWsdRequest {
public:
    explicit KavonWsdRequest(CommsSettings settings = CommsSettings()) : m_settings(std::move(settings)) {}

    // deviceAddress: the device's web-services endpoint URL, or a host (optionally with
    // ":port") reached at the settings' port and path. elementNames are qualified group names
    // such as "wprt:PrinterStatus". The status says whether response holds the answer.
    WsdStatus GetPrinterElements(const CKString& deviceAddress, const std::vector<std::string>& elementNames,
                                 GetPrinterElementsResponse& response) const;

private:
    CommsSettings m_settings;
};

}  // namespace pdcore
