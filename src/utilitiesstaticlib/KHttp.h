#pragma once

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore {

// Downloads documents from a device's web server. The first download binds the
// communications library (and may raise ExceptionDelayLoadDllLoadFailure).
class KHttp {
public:
    // deviceAddress: host name or address, optionally with ":port"; https picks the scheme.
    explicit KHttp(CKString deviceAddress, CommsSettings settings = CommsSettings(), bool https = false);

    // Fetches path (with its query, already escaped; see EscapeQueryValue) into content.
    // True on success; on failure content is empty and GetLastResult says why.
    bool DownloadHttpContent(const CKString& path, ByteBuffer& content);
    const HttpResult& GetLastResult() const noexcept { return m_lastResult; }

    // Percent-encodes one value for a query such as "device.xml?username=<value>".
    static CKString EscapeQueryValue(const CKString& value);

private:
    CKString m_deviceAddress;
    CommsSettings m_settings;
    bool m_https;
    HttpResult m_lastResult;
};

// Splits "host", "host:port", "[v6]:port" or a bare IPv6 address; port 0 when none is given.
// False when a port is given but is not a number from 1 to 65535.
bool SplitDeviceAddress(const std::string& address, std::string& host, unsigned short& port);

}  // namespace pdcore
