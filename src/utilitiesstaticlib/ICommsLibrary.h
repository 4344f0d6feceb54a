#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/SimpleOID.h"
#include "pdcore/utilitiesstaticlib/WsdTypes.h"

// What the communications library offers once it is bound. Callers use the classes of this
// folder (CSNMPTransaction, KHttp, ...), which bind it on their first call; only they and the
// library itself see these interfaces.

namespace pdcore {

// Raised by the library's entry when the caller was built against another interface revision.
inline constexpr int kCommsInterfaceVersion = 1;
// The library's one exported C symbol: returns the library object, which lives until exit.
inline constexpr const char* kCommsEntryName = "pdcomsQV_GetCommsLibrary";

// One SNMP session with a device.
class ISnmpSession {
public:
    virtual ~ISnmpSession() = default;
    // Fills every entry; returns SNMP_STATUS_OK when every entry got a valid answer, else the
    // status of the first entry that did not (the others keep theirs).
    virtual int Get(CSimpleOIDList& list) = 0;
    // oid names the starting point; on return it holds the next object and its value.
    virtual int GetNext(SimpleOID& oid) = 0;
};

// Result of an HTTP download.
enum class HttpStatus { Ok, TransportFailure, HttpError, TooLarge, TlsFailure, BadUrl };
const char* GetHttpStatusText(HttpStatus status) noexcept;

struct HttpResult {
    HttpStatus status = HttpStatus::TransportFailure;
    long httpCode = 0;
    std::string message;  // diagnostic text; never contains credentials
};

// One datagram received.
struct Datagram {
    std::string senderAddress;  // numeric address
    unsigned short senderPort = 0;
    std::vector<std::uint8_t> bytes;
};

enum class ReceiveStatus { Received, TimedOut, Stopped, Failed };

// A UDP socket whose waits are bounded and can be ended from another thread.
class IDatagramSocket {
public:
    virtual ~IDatagramSocket() = default;
    virtual unsigned short GetLocalPort() const = 0;
    virtual bool SendTo(const std::string& address, unsigned short port, const std::vector<std::uint8_t>& bytes) = 0;
    virtual ReceiveStatus Receive(std::chrono::milliseconds timeout, Datagram& datagram) = 0;
    // Ends the current and every later Receive with Stopped; callable from any thread.
    virtual void Stop() = 0;
};

struct NetworkInterfaceInfo {
    std::string name;
    std::string address;  // numeric IPv4 or IPv6 address
    std::string netmask;
    bool isIPv6 = false;
    bool isUp = false;
    bool isLoopback = false;
    bool canBroadcast = false;
    std::string broadcastAddress;
};

class ICommsLibrary {
public:
    virtual ~ICommsLibrary() = default;
    virtual int GetInterfaceVersion() const = 0;

    // nullptr when the host cannot be resolved or the session cannot be opened.
    virtual std::unique_ptr<ISnmpSession> OpenSnmpSession(const CommsSettings& settings, const std::string& host,
                                                          unsigned short port) const = 0;
    // The bytes of an SNMP get request for the objects, as sent to a device.
    virtual std::vector<std::uint8_t> BuildSnmpGetRequest(const CommsSettings& settings, const CSimpleOIDList& list,
                                                          std::int32_t requestId) const = 0;
    // Decodes an SNMP answer message: fills the list with its objects and returns its status.
    virtual int DecodeSnmpAnswer(const CommsSettings& settings, const std::uint8_t* data, std::size_t size,
                                 std::int32_t& requestId, CSimpleOIDList& list) const = 0;

    // "scheme://host[:port]/path?query"; empty when host or path would change what is asked.
    virtual std::string BuildDeviceUrl(bool https, const std::string& host, unsigned short port,
                                       const std::string& pathAndQuery) const = 0;
    // Percent-encoding for one path segment or query value.
    virtual std::string EscapeUrlComponent(const std::string& text) const = 0;
    virtual HttpResult DownloadHttpContent(const CommsSettings& settings, const std::string& url,
                                           ByteBuffer& content) const = 0;

    virtual WsdStatus GetPrinterElements(const CommsSettings& settings, const std::string& endpointUrl,
                                         const std::vector<std::string>& elementNames,
                                         GetPrinterElementsResponse& response) const = 0;
    virtual WsdStatus ParseGetPrinterElementsResponse(const CommsSettings& settings, const std::uint8_t* data,
                                                      std::size_t size, GetPrinterElementsResponse& response) const = 0;

    // nullptr when the socket cannot be bound.
    virtual std::unique_ptr<IDatagramSocket> OpenDatagramSocket(const std::string& bindAddress,
                                                                unsigned short port) const = 0;

    virtual std::vector<NetworkInterfaceInfo> GetNetworkInterfaces() const = 0;
};

}  // namespace pdcore
