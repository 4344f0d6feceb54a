/*
 * Turns HTTP outcomes into text, splits device addresses into host and port, and runs downloads
 * through the bound library. KHttp::DownloadHttpContent clears the buffer, binds the library,
 * splits the stored address and asks the library for a URL before downloading. Every outcome,
 * including a bad address, is kept in m_lastResult for GetLastResult.
 */
#include "pdcore/utilitiesstaticlib/KHttp.h"

#include <charconv>

#include "pdcore/utilitiesstaticlib/CommsLibrary.h"

namespace pdcore {

const char* GetHttpStatusText(HttpStatus status) noexcept {
    switch (status) {
        case HttpStatus::Ok:
            return "ok";
        case HttpStatus::TransportFailure:
            return "no answer from the device";
        case HttpStatus::HttpError:
            return "the device answered with an error";
        case HttpStatus::TooLarge:
            return "answer larger than the limit";
        case HttpStatus::TlsFailure:
            return "the device's certificate is not trusted";
        case HttpStatus::BadUrl:
            return "not a valid address";
    }
    // Reached only for values outside the listed enumerators.
    return "unknown";
}

bool SplitDeviceAddress(const std::string& address, std::string& host, unsigned short& port) {
    host = address;
    port = 0;
    std::string portText;
    // Bracketed form: "[fe80::1]:8080" gives host "fe80::1" and port text "8080".
    if (!address.empty() && address.front() == '[') {
        const auto close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        if (close + 1 < address.size()) {
            if (address[close + 1] != ':') return false;
            portText = address.substr(close + 2);
        }
    } else if (const auto colon = address.find(':');
               colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) {
        host = address.substr(0, colon);
        portText = address.substr(colon + 1);
    }
    // Also rejects "" and ":80", and keeps front() and back() below off an empty string.
    if (host.empty()) return false;
    // "[::1]:" is rejected here: it ends in a colon but has no port digits.
    if (address.front() == '[' && portText.empty() && address.back() != ']') return false;
    // "host:" has an empty port after its colon and is rejected; "host" alone succeeds with port
    // 0.
    if (portText.empty()) return address.back() != ':';
    unsigned value = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The whole text must be digits in 1–65535: "0", "70000", "80a" and "+80" all fail.
    if (error != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535) return false;
    port = static_cast<unsigned short>(value);
    return true;
}

KHttp::KHttp(CKString deviceAddress, CommsSettings settings, bool https)
    : m_deviceAddress(std::move(deviceAddress)), m_settings(std::move(settings)), m_https(https) {}

bool KHttp::DownloadHttpContent(const CKString& path, ByteBuffer& content) {
    content.Clear();
    std::string host;
    unsigned short port = 0;
    const ICommsLibrary& library = GetCommsLibrary();
    std::string url;
    if (SplitDeviceAddress(m_deviceAddress.GetAsMultiByte(), host, port)) {
        url = library.BuildDeviceUrl(m_https, host, port, path.GetAsMultiByte());
    }
    // Also covers a valid split that the library turns into an empty URL.
    if (url.empty()) {
        m_lastResult = HttpResult{HttpStatus::BadUrl, 0, "not a device address and path"};
        return false;
    }
    m_lastResult = library.DownloadHttpContent(m_settings, url, content);
    return m_lastResult.status == HttpStatus::Ok;
}

// Like a download, this binds the library on first use.
CKString KHttp::EscapeQueryValue(const CKString& value) {
    return CKString(GetCommsLibrary().EscapeUrlComponent(value.GetAsMultiByte()));
}

}  // namespace pdcore
