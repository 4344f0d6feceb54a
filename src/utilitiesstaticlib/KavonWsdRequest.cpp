/*
 * Builds a device's web-services endpoint and forwards the GetPrinterElements query to the
 * library. The response is reset first, so a failed call never leaves elements from an earlier
 * answer.
 */
#include "pdcore/utilitiesstaticlib/KavonWsdRequest.h"

#include "pdcore/utilitiesstaticlib/CommsLibrary.h"
#include "pdcore/utilitiesstaticlib/KHttp.h"

namespace pdcore {

WsdStatus KavonWsdRequest::GetPrinterElements(const CKString& deviceAddress,
                                              const std::vector<std::string>& elementNames,
                                              GetPrinterElementsResponse& response) const {
    response = GetPrinterElementsResponse();
    const ICommsLibrary& library = GetCommsLibrary();
    const std::string& address = deviceAddress.GetAsMultiByte();
    std::string url;
    // rfind at position 0 is a prefix test; a full URL is used as given.
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) {
        url = address;
    } else {
        std::string host;
        unsigned short port = 0;
        if (SplitDeviceAddress(address, host, port)) {
            url = library.BuildDeviceUrl(false, host, port != 0 ? port : m_settings.wsdPort, m_settings.wsdPath);
        }
    }
    // An unusable address is reported as TransportFailure.
    if (url.empty()) return WsdStatus::TransportFailure;
    return library.GetPrinterElements(m_settings, url, elementNames, response);
}

}  // namespace pdcore
