/*
 * Registers no features: AddFinishingEntries has an empty body.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddFinishingEntries() {}

}  // namespace pdcore
