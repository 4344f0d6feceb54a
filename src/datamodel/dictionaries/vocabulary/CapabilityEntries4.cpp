#include "datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore {

void CapabilityDictionary::AdditionalEntries4() {}

}  // namespace pdcore
