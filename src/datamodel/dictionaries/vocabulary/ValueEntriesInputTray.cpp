#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddInputTrayEntries() {}

}  // namespace pdcore
