/*
 * Registers no capabilities: AdditionalEntries1 has an empty body.
 */
#include "datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore {

void CapabilityDictionary::AdditionalEntries1() {}

}  // namespace pdcore
