#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pdcore/utilitiesstaticlib/CommsSettings.h"
#include "pdcore/utilitiesstaticlib/SimpleOID.h"

struct variable_list;

namespace pdcore::comms {

// Prepares net-snmp once per process: no configuration or persistent files, numeric OIDs.
void EnsureNetSnmpInitialized();

// Dotted object identifier text to net-snmp's form; false when it does not parse.
bool ParseOid(const CKString& text, unsigned long* oid, std::size_t& length);
// net-snmp's numeric printing, without the leading dot.
std::string FormatOid(const unsigned long* oid, std::size_t length);

// Reads one answered variable into item after checking its type and size against what
// item expects and the settings allow; returns the item's status.
int ReadVariable(const variable_list& variable, const CommsSettings& settings, SimpleOID& item);

}  // namespace pdcore::comms
