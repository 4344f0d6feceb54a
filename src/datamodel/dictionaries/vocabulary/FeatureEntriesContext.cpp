/*
 * Registers no features: AddContextEntries has an empty body.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddContextEntries() {}

}  // namespace pdcore
