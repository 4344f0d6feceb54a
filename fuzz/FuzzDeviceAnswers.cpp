// Feeds arbitrary bytes to the decoding of what devices answer: the first byte picks the
// decoder (even: an SNMP answer message, odd: a device web-services answer), the rest is the
// answer. Any input must give a status, never a crash, a hang or an unbounded allocation.

#include <cstddef>
#include <cstdint>

#include "pdcore/comms/SnmpMessageCodec.h"
#include "pdcore/comms/WsdMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    pdcore::CommsSettings settings;
    settings.community = "pdtest";
    settings.maxHttpBytes = 64 * 1024;
    if ((data[0] & 1) == 0) {
        std::int32_t requestId = 0;
        pdcore::CSimpleOIDList list;
        pdcore::comms::DecodeSnmpAnswer(settings, data + 1, size - 1, requestId, list);
        for (const auto& item : list) {
            (void)item.GetDisplayText();
            (void)item.GetString();
            (void)item.GetInteger();
        }
    } else {
        pdcore::GetPrinterElementsResponse response;
        pdcore::comms::ParseGetPrinterElementsResponse(settings, data + 1, size - 1, response);
        (void)response.printerStatus.Dump();
    }
    return 0;
}
