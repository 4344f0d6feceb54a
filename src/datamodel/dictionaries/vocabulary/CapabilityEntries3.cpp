/*
 * Registers no capabilities: AdditionalEntries3 has an empty body.
 */
#include "datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore {

void CapabilityDictionary::AdditionalEntries3() {}

}  // namespace pdcore
