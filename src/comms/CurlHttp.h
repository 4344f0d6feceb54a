#pragma once

#include <string>
#include <vector>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore::comms {

// One HTTP exchange over libcurl, bounded by the settings' timeouts and size limit. Only http
// and https are spoken, also after a redirect. content is empty unless the result is Ok.
struct HttpRequest {
    std::string url;
    std::string body;  // sent with POST when not empty
    std::vector<std::string> headers;
    bool acceptErrorBody = false;  // keep the body of an HTTP error answer (SOAP faults)
};

HttpResult PerformHttp(const CommsSettings& settings, const HttpRequest& request, ByteBuffer& content);

// "scheme://host[:port]/path?query" from its parts; empty when the host is not a plain host
// name or address or the path carries characters a URL cannot.
std::string BuildDeviceUrl(bool https, const std::string& host, unsigned short port, const std::string& pathAndQuery);

// Percent-encodes text for use inside one path segment or query value.
std::string EscapeUrlComponent(const std::string& text);

}  // namespace pdcore::comms
