/*
 * Registers no features: AddColorAdjustmentImageEntries has an empty body.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddColorAdjustmentImageEntries() {}

}  // namespace pdcore
