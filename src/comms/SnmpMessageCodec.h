#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/SimpleOID.h"

namespace pdcore::comms {

// The bytes of a version 1 or 2c get request for the objects of list (objects whose identifier
// does not parse are left out); empty when nothing can be encoded.
std::vector<std::uint8_t> BuildSnmpGetRequest(const CommsSettings& settings, const CSimpleOIDList& list,
                                              std::int32_t requestId);

// Decodes a version 1 or 2c answer message whose community matches the settings: list gets
// one entry per variable, each with its own status. Returns SNMP_STATUS_MALFORMED for anything
// that is not such a message, the agent's error as SNMP_STATUS_AGENT_ERROR, else OK.
int DecodeSnmpAnswer(const CommsSettings& settings, const std::uint8_t* data, std::size_t size, std::int32_t& requestId,
                     CSimpleOIDList& list);

}  // namespace pdcore::comms
