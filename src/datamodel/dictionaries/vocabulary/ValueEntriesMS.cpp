#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddMSEntries() {}

}  // namespace pdcore
