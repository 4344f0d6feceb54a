/*
 * Registers no capabilities: AdditionalEntries2 has an empty body.
 */
#include "datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore {

void CapabilityDictionary::AdditionalEntries2() {}

}  // namespace pdcore
