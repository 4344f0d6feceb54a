#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddStockEntries() {}

}  // namespace pdcore
