/*
 * Registers no features: AddMiscEntries has an empty body.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddMiscEntries() {}

}  // namespace pdcore
