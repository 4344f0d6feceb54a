#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddColorEntries() {}

}  // namespace pdcore
