/*
 * Registers no features: AddCbrEntries has an empty body.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddCbrEntries() {}

}  // namespace pdcore
