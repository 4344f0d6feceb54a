// The communications library's only export: the object behind every call of the callers'
// classes, handed out through one C entry that the late-binding loader resolves.

#include "pdcore/comms/CurlHttp.h"
#include "pdcore/comms/DatagramSocket.h"
#include "pdcore/comms/NetSnmpSession.h"
#include "pdcore/comms/SnmpMessageCodec.h"
#include "pdcore/comms/WsdMessages.h"

namespace pdcore::comms {
namespace {

// Every override forwards to a free function or factory in pdcore::comms and adds nothing beyond
// the interface. The object keeps no state of its own, so the single static instance handed out
// below can serve all callers.
class CommsLibrary final : public ICommsLibrary {
public:
    // This is the version compiled into the library, and the entry point compares the caller's
    // requested version against the same constant.
    int GetInterfaceVersion() const override { return kCommsInterfaceVersion; }

    std::unique_ptr<ISnmpSession> OpenSnmpSession(const CommsSettings& settings, const std::string& host,
                                                  unsigned short port) const override {
        return NetSnmpSession::Open(settings, host, port);
    }
    std::vector<std::uint8_t> BuildSnmpGetRequest(const CommsSettings& settings, const CSimpleOIDList& list,
                                                  std::int32_t requestId) const override {
        return comms::BuildSnmpGetRequest(settings, list, requestId);
    }
    int DecodeSnmpAnswer(const CommsSettings& settings, const std::uint8_t* data, std::size_t size,
                         std::int32_t& requestId, CSimpleOIDList& list) const override {
        return comms::DecodeSnmpAnswer(settings, data, size, requestId, list);
    }
    std::string BuildDeviceUrl(bool https, const std::string& host, unsigned short port,
                               const std::string& pathAndQuery) const override {
        return comms::BuildDeviceUrl(https, host, port, pathAndQuery);
    }
    std::string EscapeUrlComponent(const std::string& text) const override { return comms::EscapeUrlComponent(text); }
    // Downloads are plain requests carrying only the URL: no body, no headers, and acceptErrorBody
    // left false, so the body of an HTTP error answer is discarded.
    HttpResult DownloadHttpContent(const CommsSettings& settings, const std::string& url,
                                   ByteBuffer& content) const override {
        HttpRequest request;
        request.url = url;
        return PerformHttp(settings, request, content);
    }
    WsdStatus GetPrinterElements(const CommsSettings& settings, const std::string& endpointUrl,
                                 const std::vector<std::string>& elementNames,
                                 GetPrinterElementsResponse& response) const override {
        return comms::GetPrinterElements(settings, endpointUrl, elementNames, response);
    }
    WsdStatus ParseGetPrinterElementsResponse(const CommsSettings& settings, const std::uint8_t* data, std::size_t size,
                                              GetPrinterElementsResponse& response) const override {
        return comms::ParseGetPrinterElementsResponse(settings, data, size, response);
    }
    std::unique_ptr<IDatagramSocket> OpenDatagramSocket(const std::string& bindAddress,
                                                        unsigned short port) const override {
        return DatagramSocket::Open(bindAddress, port);
    }
    std::vector<NetworkInterfaceInfo> GetNetworkInterfaces() const override { return ListNetworkInterfaces(); }
};

}  // namespace
}  // namespace pdcore::comms

// C linkage and default visibility keep this name unmangled and exported, so a loader can look it
// up by name.
extern "C" __attribute__((visibility("default"))) const pdcore::ICommsLibrary* pdcomsQV_GetCommsLibrary(
    int interfaceVersion) {
    // As a function-local static, the object is built once, on the first call, with thread-safe
    // initialisation, and lives until the process exits.
    static const pdcore::comms::CommsLibrary library;
    // A version mismatch yields nullptr instead of the object. A caller built against another
    // interface version therefore gets nothing to call into and must treat the library as
    // unusable.
    return interfaceVersion == pdcore::kCommsInterfaceVersion ? &library : nullptr;
}
