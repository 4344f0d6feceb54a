#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddFinishingEntries() {}

}  // namespace pdcore
