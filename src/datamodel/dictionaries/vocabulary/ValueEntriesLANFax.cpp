#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddLANFaxEntries() {}

}  // namespace pdcore
