/*
 * Registers no features: AddLanFaxEntries has an empty body.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddLanFaxEntries() {}

}  // namespace pdcore
